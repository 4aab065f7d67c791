// Putting forms on screen: the window-system peers of forms, controls and timers.
#pragma once

class TForm;

namespace framework {

// Prepares the window system once per process: common controls, and text measuring through
// GDI ("MS Sans Serif" and the other fonts of TFont) installed into TextMetrics, which gives
// sizes at 96 DPI, measured at the system's DPI and rounded up. Idempotent.
// The portable backend keeps the deterministic stand-in and does nothing.
void InitGui();

// Creates the form's window and a peer for everything the form owns: every control whose
// Parent chain leads to the form (panels, images and labels are painted by the form's window
// in their parents' drawing order; a progress bar is a child window above them), every timer
// and every find window (framework/find_window.h). Call it once, after the form's controls
// exist and have their Parent. Autosized labels are measured again with the window system's
// fonts. The peers belong to their models and go with them. Controls added later get no peer.
// The portable backend does nothing.
//
// The window then mirrors the models: Visible shows and hides it (bsNone: a borderless popup;
// bsToolWindow: a small caption with a close box; ClientWidth/ClientHeight, centred on the
// screen when CenteredOnScreen); a model change repaints; Update() paints at once. The models'
// bounds, ClientWidth/ClientHeight and font sizes are at 96 DPI: the window lays them out,
// paints and hit-tests at the DPI of the monitor it opens on (framework/DpiLayout.h), and again
// at the new one when the system moves it to another (WM_DPICHANGED); the form's own bounds
// are then the window's, in screen pixels. The mouse is hit-tested against the visible
// controls from the front: the control under the pointer
// gets MouseEnter/MouseLeave and, for a press and release over it with the left button, Click;
// its Cursor (or its parent's) is shown, and the hourglass while the screen cursor is one.
// The hint shown is that of the control under the pointer, or of its nearest parent with one,
// when the form's ShowHint is set. Activation runs TForm::Activate/Deactivate, and a close
// request TForm::Close. Every entry from the window system runs under Application->Guard.
void AttachPeers(TForm& form);

}  // namespace framework
