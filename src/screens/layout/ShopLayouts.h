#pragma once
// The panel templates of the skin shop, the skin trial and the skin reward.
void RegisterShopTemplates();
