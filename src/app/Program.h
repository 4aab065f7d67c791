// Program entry in its order, shared by WinMain and the tests.
#pragma once

// Initialises the application, creates the main window, runs the message loop until a quit
// request is taken, then destroys the window. Returns the exit code. When the session ends
// (log-off, shut-down) the window is destroyed at once and the process ends with code 0.
int RunQuorvel();
