// A query as Find compares it, and as the picks and keywords keep it.
#pragma once
#include <string>
#include <string_view>

// 'query' (UTF-8) folded for search, its words joined by one blank; "" for a blank query.
std::string NormalizedQuery(std::string_view query);
