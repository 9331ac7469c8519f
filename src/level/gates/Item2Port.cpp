#include "level/gates/Item2Port.h"

#include "level/gates/PortX.h"

void Item2Port::TurnOffActivePort() {
  activeObs = false;
  if (PortX* gate = portDicre.get()) gate->TurnOff();
  if (PortX* gate = portIncre.get()) gate->TurnOff();
}

void Item2Port::RemapReferences(const engine::CloneMap& map) {
  map.Remap(portDicre);
  map.Remap(portIncre);
}
