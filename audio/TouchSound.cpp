/*
 * Plays the control's sound on a tap while active and enabled.
 */
#include "audio/TouchSound.h"

#include "audio/SoundManager.h"

void TouchSound::OnPointerClick() {
    if (!isActiveAndEnabled()) return;
    SoundManager::Instance()->PlaySFX(soundKey);
}
