#pragma once
// Base of typed event payloads: the typed form of the bus files listeners under the payload's
// own type (a struct GemPickedUp : EventParams { int count; }).
class EventParams {
 public:
  virtual ~EventParams() = default;
};
