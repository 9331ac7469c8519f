#pragma once
// Gives the app services the two dialogs they decide to show: the rating popup (in PopupUI) and
// the tracking explanation (in DialogStack). Nothing happens when the run has no app services.
void ConnectAppDialogs();
