// Tests make the game refuse to create entities of a class, as a game out of room or a
// broken class would: CreateEntityByName then hands back null.
#pragma once
#include <string>

namespace simhost {

class CreationRefusals {
public:
    static CreationRefusals &Instance();
    // The next `count` creations of the class (ignoring case) fail; 0 ends the refusals.
    void Refuse(const char *className, int count);
    // True (and one refusal used up) when this creation is to fail.
    bool TakeRefusal(const char *className);

private:
    std::string m_className;
    int m_count = 0;
};

}  // namespace simhost
