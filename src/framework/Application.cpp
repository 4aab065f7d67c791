// Application object and default error report.
#include "framework/Application.h"

#include "framework/cursor.h"
#include "platform/gui.h"

namespace {
TApplication gApplication;
TScreen gScreen;
}  // namespace
TApplication* Application = &gApplication;
TScreen* Screen = &gScreen;

std::string ErrorReportText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

void TApplication::Run() { platform::RunMessageLoop(); }

void TApplication::Terminate() { platform::PostQuit(); }

void TApplication::ShowException(const std::exception& e) {
    platform::ShowMessageBox(ErrorReportText(e.what()), Title, platform::MbOk | platform::MbIconError);
}

void TApplication::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowException(e);
    }
}

int TApplication::ShowMessageBox(const std::string& text, unsigned style) {
    return platform::ShowMessageBox(text, Title, style);
}

void TScreen::SetCursor(TCursor c) {
    FCursor = c;
    framework::SetScreenCursor(c);
}
