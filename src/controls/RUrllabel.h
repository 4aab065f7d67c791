// TRUrllabel: a label that behaves as a hyperlink; its click opens a target built from URL and
// UrlType through the shell's "open".
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "framework/Controls.h"
#include "bookmarks/WebAddress.h"

// A target to open, handed on by the label: Sender, then the target as Target() builds it.
using TOpenEvent = std::function<void(TObject* Sender, const std::string& Target)>;

// How the target is built from URL.
enum class TUrlType : std::uint8_t { Http = 0, Mail = 1, Ftp = 2, Custom = 3 };

class TRUrllabel : public TLabel {
public:
    // Blue underlined text under the hand cursor; DetectMouse on, ActiveColor red.
    explicit TRUrllabel(TComponent* AOwner);

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    bool DetectMouse = true;              // recolour while the mouse is over the label
    TUrlType UrlType = TUrlType::Http;
    std::string CustomUrlType;            // prefix used with Custom
    TColor ActiveColor = clRed;           // text colour while the mouse is over the label

    const std::string& MailSubject() const { return FMailSubject; }
    // Stored only while UrlType is Mail; otherwise shows "Must be only on MAIL type" (title as
    // caption, one OK) and keeps the old value.
    void SetMailSubject(const std::string& Value);
    const std::string& URL() const { return FURL; }
    void SetURL(const std::string& Value);

    // The target by plain concatenation: "http://", "mailto:" + URL + "?Subject=" + MailSubject,
    // "ftp://", or CustomUrlType + URL.
    std::string Target() const;

    // With OnOpen set, hands Target() to it, so that a program opens it as it opens every link.
    // Without, opens CheckedWebAddress(Target()) with the shell ("open", desktop window as
    // owner, SW_SHOWNORMAL), and raises ENotWebAddress (nothing started) when the target is not
    // a web address, and Exception "Searching for alternate browser." when the shell answers
    // 32 or less. OnClick never fires.
    void Click() override;
    TOpenEvent OnOpen;
    // Colour to ActiveColor (with DetectMouse), then OnMouseEnter.
    void MouseEnter() override;
    // Colour back to blue (with DetectMouse), then OnMouseLeave.
    void MouseLeave() override;

private:
    std::string FMailSubject;
    std::string FURL;
};

// The shell's "open" of 'address' as the label's click makes it (desktop window as owner,
// SW_SHOWNORMAL); true when the shell accepted it (an answer above 32).
bool OpenInShell(const TWebAddress& address);
