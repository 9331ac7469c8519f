/*
 * Clears the pair's own flag first, then turns off whichever gates are set.
 */
#include "level/gates/Item2Port.h"

#include "level/gates/PortX.h"

void Item2Port::TurnOffActivePort() {
  activeObs = false;
  if (PortX* gate = portDicre.get()) gate->TurnOff();
  if (PortX* gate = portIncre.get()) gate->TurnOff();
}

