// Metamod:Source's side: the API it lends a plug-in, whose LogMsg (slot 0, no destructor
// ahead of it) is variadic, so cdecl with this as the first stack argument.
#include "msvc_side.h"

class ISmmPlugin;

namespace {

// Appends the text of one conversion the plug-in's formats use (%s, %d, %%).
void Append(char *to, int room, int &length, const char *text) {
    for (; text && *text && length < room - 1; ++text) to[length++] = *text;
    to[length] = 0;
}

void AppendNumber(char *to, int room, int &length, int value) {
    char digits[12];
    int count = 0;
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0) Append(to, room, length, "-");
    while (count) {
        char one[2] = {digits[--count], 0};
        Append(to, room, length, one);
    }
}

}  // namespace

class ISmmAPI {
public:
    virtual void LogMsg(ISmmPlugin *pl, const char *msg, ...) {  // 0
        msvc::Seen(this);
        MsvcSeen *seen = Msvc_Seen();
        seen->p[0] = pl;
        int length = 0;
        seen->text[0] = 0;
        va_list ap;
        va_start(ap, msg);
        for (const char *c = msg; c && *c; ++c) {
            if (*c != '%' || !c[1]) {
                char one[2] = {*c, 0};
                Append(seen->text, sizeof(seen->text), length, one);
                continue;
            }
            ++c;
            if (*c == 's') Append(seen->text, sizeof(seen->text), length, va_arg(ap, const char *));
            else if (*c == 'd') AppendNumber(seen->text, sizeof(seen->text), length, va_arg(ap, int));
            else Append(seen->text, sizeof(seen->text), length, "%");
        }
        va_end(ap);
    }
    UNUSED_16 UNUSED_8 UNUSED_4  // 1..28
};

namespace {
ISmmAPI g_api;
}

extern "C" void *Msvc_SmmApi(void) { return &g_api; }
