/*
 * Gives each object a shared life record that outlasts it, so a Ref can still see that the object
 * is gone.
 */
#include "platform/core/Object.h"

Object::Object() : life_(std::make_shared<ObjectLife>()) {}
Object::~Object() { life_->alive = false; }
