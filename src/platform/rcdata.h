// Data stored with the program (RCDATA resources).
#pragma once
#include <string>

namespace platform {

// The bytes of the program's RCDATA resource of that name; false when there is none.
// The portable backend holds what tests gave it with portable::SetRcData.
bool LoadRcData(const std::string& name, std::string& data);

}  // namespace platform

namespace platform::portable {
// Portable backend only: makes 'data' the resource called 'name' (empty data removes it).
void SetRcData(const std::string& name, const std::string& data);
}  // namespace platform::portable
