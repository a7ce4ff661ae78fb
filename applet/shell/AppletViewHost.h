// The view host of the program: the main frame, its active view and the application.
#pragma once

// Installs it unless a host is in force already, and the console status report through
// the application.
void InstallFrameViewHost();
