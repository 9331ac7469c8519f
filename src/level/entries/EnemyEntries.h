#pragma once
// The level-file kinds of enemy crowds, lone figures, chasers, the neutral crowd and the diamond
// machine, and the crowd's encounter hooks they rely on. Call once at start-up, before any
// level file is read (registering again replaces, so a second call is harmless).
//
// Every entry has "kind", "distance" (along the track) and "offset" (sideways, + is right).
// Colours are a name of gameplay/colors.json ("blue", "vermillion" ...) or [r, g, b(, a)]; a
// crowd joins the player's only when the colours are exactly equal, so name them. Fields of each
// kind, with their defaults:
//   enemyCrowd      "amountEnemy": members, whole 0..1000 (required; 0 still stands one man),
//                   "typeCrowed": "Crowed" (meets the player as one body: joins or fights) |
//                   "Single" (each member runs at the player), "colorCrowned": "vermillion",
//                   "radiuDistance": 3 (how close the player's front must come, 0..100),
//                   "cRadius": the level crowd's (ring spacing, 0.05..5), "cAmountPerCircleMan":
//                   the level crowd's (slots added per ring, 1..100), "speed": 6 (members'
//                   walking speed in fights and chases, 0.5..50)
//   singleMan       "colorMan": "vermillion"
//   chaser          "radius": 6 (distance to the crowd at which it dashes, 0..100), "color":
//                   "vermillion" (its look only)
//   neutralCrowd    "amountEnemy": 11 (sizes its rings, 0..1000; its members: `adCrowd` tuning),
//                   "colorCrowned": neutral grey [0.6, 0.6, 0.6], "cRadius", "cAmountPerCircleMan"
//                   as above, "manAdsGap": 2.5 (how far before the crowd its video offer stands,
//                   0..50), "manAdsWidth": 3 (of the offer, 0.5..the track's width)
//   diamondMachine  no fields of its own (it shows a random amount of diamonds: `adMachine` tuning)
// The neutral crowd and the diamond machine stand only while a rewarded video can be shown.
void RegisterEnemyEntries();
