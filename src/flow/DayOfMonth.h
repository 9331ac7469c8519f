#pragma once
// Today's day of the month on the local clock, 1..31.
int LocalDayOfMonth();
