#pragma once
// Every kind of level object a level file may name. Call before the first level file is read;
// calling again changes nothing.
void RegisterAllLevelKinds();
