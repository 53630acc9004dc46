/*
 * Fills the version label once at start; without a Text on the object it does nothing.
 */
#include "ui/TextApplicationVersion.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

void TextApplicationVersion::Start() {
    if (Text* t = GetComponent<Text>()) t->text = std::string("Version : ") + Application::version();
}
