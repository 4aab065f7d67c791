// The picture of a browser's top item: the browser's own icon, taken from its program file.
#pragma once
#include <string>

class TSiteIconTable;

// Reads the icon of the program file 'executable' for a size x size picture and keeps its pixels
// in 'table'; returns the picture index the top item takes, or 'ownImage' when there is no
// program file (empty), it cannot be read or it has no icon. No icon object is kept.
int BrowserIconIndex(const std::string& executable, int size, TSiteIconTable& table, int ownImage);
