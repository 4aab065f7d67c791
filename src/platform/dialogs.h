// Modal dialogs the program builds itself (beyond message boxes): a one-choice dialog.
#pragma once
#include <string>
#include <vector>

namespace platform {

struct DialogRect { int left, top, width, height; };

// A dialog with a tool-window frame, centred on the screen, holding a captioned group of
// radio choices and one push button; sizes and places are in pixels of the client area at 96
// DPI, and the font in points: the dialog scales both to the DPI of the monitor it opens on.
struct ChoiceDialog {
    std::string caption;
    int clientWidth = 0, clientHeight = 0;
    std::string fontName;
    int fontSize = 8;  // points
    std::string groupCaption;
    DialogRect group{};
    std::vector<std::string> items;
    int itemIndex = -1;  // in: the choice shown first; out: the choice when the dialog ended
    std::string buttonCaption;
    DialogRect button{};
};

// Shows the dialog and returns when it ends: IdOk when the button ended it, IdCancel when it
// was closed any other way (title-bar close, Escape). The button has the focus at first.
int ShowChoiceDialog(ChoiceDialog& dialog);

}  // namespace platform
