/*
 * Restarts a scale tween from the small size on each play.
 */
#include "screens/dialogs/PopBounce.h"

#include "platform/tween/Tweens.h"

void PopBounce::Play() {
  // A bounce still running would otherwise go on writing the scale against the new one.
  engine::Tweens::Kill(transform());
  transform().SetLocalScale(glm::vec3(from));
  engine::Tweens::Scale(transform(), 1.0f, seconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

bool PopBounce::playing() const { return engine::Tweens::CountOf(transform()) > 0; }
