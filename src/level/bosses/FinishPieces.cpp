/*
 * Finds the crowd through the CrowedCtrl::Ins global on each call, keeping no pointer of its own.
 */
#include "level/bosses/FinishPieces.h"

#include "crowd/CrowedCtrl.h"

CrowedCtrl* RoadEndGame::crownCtrl() const { return CrowedCtrl::Ins; }
