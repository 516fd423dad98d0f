/*
 * Holds one class name and a countdown, so a new Refuse replaces the one before; after a count of
 * 2, two matching creations fail and the third goes through.
 */
#include "creation_refusals.h"

#include "key_value_text.h"

namespace simhost {

CreationRefusals &CreationRefusals::Instance() {
    static CreationRefusals refusals;
    return refusals;
}

void CreationRefusals::Refuse(const char *className, int count) {
    m_className = className ? className : "";
    m_count = count > 0 ? count : 0;
}

bool CreationRefusals::TakeRefusal(const char *className) {
    if (m_count <= 0 || !className || !KeyNamesEqual(className, m_className.c_str())) return false;
    --m_count;
    return true;
}

}  // namespace simhost
