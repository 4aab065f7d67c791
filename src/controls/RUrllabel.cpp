// Hyperlink label: target composition, the shell open of its click, and the hover colour.
#include "controls/RUrllabel.h"

#include "bookmarks/WebAddress.h"
#include "framework/Application.h"
#include "platform/gui.h"
#include "platform/shell.h"

TRUrllabel::TRUrllabel(TComponent* AOwner) : TLabel(AOwner) {
    Font().Color = clBlue;
    Font().Style |= fsUnderline;
    Cursor = TCursor::crHandPoint;
    FontChanged();
}

void TRUrllabel::SetURL(const std::string& Value) {
    if (Value != FURL) FURL = Value;
}

void TRUrllabel::SetMailSubject(const std::string& Value) {
    if (UrlType == TUrlType::Mail)
        FMailSubject = Value;
    else
        Application->ShowMessageBox("Must be only on MAIL type", platform::MbOk);
}

std::string TRUrllabel::Target() const {
    switch (UrlType) {
    case TUrlType::Http: return "http://" + FURL;
    case TUrlType::Mail: return "mailto:" + FURL + "?Subject=" + FMailSubject;
    case TUrlType::Ftp: return "ftp://" + FURL;
    case TUrlType::Custom: break;
    }
    return CustomUrlType + FURL;
}

bool OpenInShell(const TWebAddress& address) {
    platform::ShellExecuteRequest request;
    request.owner = platform::DesktopWindow();
    request.operation = "open";
    // The shell puts the file into the handler's command line as it stands.
    request.file = address.Text();
    request.showCommand = platform::SwShowNormal;
    return platform::ExecuteShell(request) > 32;
}

void TRUrllabel::Click() {
    // The inherited click is deliberately not called: OnClick never fires.
    const std::string target = Target();
    if (OnOpen) {
        OnOpen(this, target);
        return;
    }
    std::optional<TWebAddress> address = TWebAddress::Check(target);
    if (!address) throw ENotWebAddress(target);
    if (!OpenInShell(*address)) throw Exception("Searching for alternate browser.");
}

void TRUrllabel::MouseEnter() {
    if (DetectMouse) {
        Font().Color = ActiveColor;
        FontChanged();
    }
    TLabel::MouseEnter();
    if (OnMouseEnter) OnMouseEnter(this);
}

void TRUrllabel::MouseLeave() {
    if (DetectMouse) {
        Font().Color = clBlue;
        FontChanged();
    }
    TLabel::MouseLeave();
    if (OnMouseLeave) OnMouseLeave(this);
}
