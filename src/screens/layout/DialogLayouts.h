#pragma once
// The panel templates of the dialogs: settings, rating, policy consent and the tracking
// explanation. Registered under the panel resources path; the settings and rating popups load
// in PopupUI, the policy and tracking dialogs in DialogStack.
void RegisterDialogTemplates();
