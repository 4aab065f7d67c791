// Menu trees built by hand for tests.
#pragma once
#include <string>

#include "framework/Menus.h"

namespace testenv {
// A new item at the end of 'parent', which owns it.
inline TMenuItem* AddMenuItem(TMenuItem* parent, const std::string& caption, int image = -1,
                              const std::string& hint = "") {
    auto* item = new TMenuItem(nullptr);
    item->Caption = caption;
    item->ImageIndex = image;
    item->Hint = hint;
    parent->Add(item);
    return item;
}
}  // namespace testenv
