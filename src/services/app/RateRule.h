#pragma once
// When the rating popup is offered: at the fifth level change of a day, at most once a day,
// until the player has rated, and only once the plugin has reported a released version at
// least as new as this build. The counts live in the preference store.
namespace rate_rule {

// Counts `add` more level changes on day `today` (1..366); true when the popup is due now.
bool CountAndCheck(int add, int today);

}  // namespace rate_rule
