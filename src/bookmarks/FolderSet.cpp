// Folder keys of the profile folders a read has taken.
#include "bookmarks/FolderSet.h"

#include <vector>

std::string TFolderSet::Key(std::string_view path) {
    std::vector<std::string_view> elements;
    // A leading separator stays part of the key: "\x" and "x" are different folders.
    std::string key;
    while (!path.empty() && (path.front() == '\\' || path.front() == '/')) {
        key += '\\';
        path.remove_prefix(1);
    }
    while (!path.empty()) {
        const size_t cut = path.find_first_of("\\/");
        std::string_view element = path.substr(0, cut);
        path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
        if (element == "..") {
            if (!elements.empty()) elements.pop_back();
            continue;
        }
        while (!element.empty() && (element.back() == '.' || element.back() == ' ')) element.remove_suffix(1);
        if (!element.empty()) elements.push_back(element);
    }
    for (size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) key += '\\';
        key += elements[i];
    }
    return key;
}
