/*
 * Turns the raw bytes of a user message into a struct, one field after another in wire order. Each
 * decoder chains its reads with &&, so the first failure stops the rest and its reason is the one
 * kept. Where the whole layout is read, End then rejects leftover bytes, and Done hands the reason
 * to the caller. On failure the output struct may already hold the fields read before it, so
 * callers must go by the returned bool.
 */
#include "message_decoders.h"

#include "tier0/platform.h"
#include "tier1/bitbuf.h"

namespace simclient {

namespace {

// The reader over one message; each Read names the field it wanted when the stream fails.
class FieldReader {
public:
    // Reads from the caller's bytes without a copy, so the vector must outlive the reader.
    explicit FieldReader(const Bytes &bytes) : read_(bytes.data(), (int)bytes.size()) {}

    bool Byte(const char *field, int *out) { return Check(field, *out = read_.ReadByte()); }
    bool Char(const char *field, int *out) { return Check(field, *out = read_.ReadChar()); }
    bool Word(const char *field, int *out) { return Check(field, *out = read_.ReadWord()); }
    bool String(const char *field, std::string *out) {
        // No string of a user message can be longer than the payload.
        char text[MAX_USER_MSG_DATA + 1];
        bool ended = read_.ReadString(text, sizeof(text));
        if (!ended || read_.IsOverflowed()) return Fail(std::string(field) + ": no terminating zero");
        *out = text;
        return true;
    }
    // Nothing may be left but the padding of the last byte.
    bool End() {
        if (read_.GetNumBitsLeft() >= 8)
            return Fail(std::to_string(read_.GetNumBytesLeft()) + " bytes left over after the last field");
        return true;
    }
    const std::string &Why() const { return why_; }

private:
    // The unnamed int only makes the read happen as an argument, before this body tests for
    // overflow.
    bool Check(const char *field, int) {
        if (read_.IsOverflowed()) return Fail(std::string(field) + ": message ended");
        return true;
    }
    bool Fail(const std::string &why) {
        why_ = why;
        return false;
    }

    bf_read read_;
    std::string why_;
};

// why may be null, and is left untouched on success.
bool Done(bool ok, const FieldReader &reader, std::string *why) {
    if (!ok && why) *why = reader.Why();
    return ok;
}

}  // namespace

bool DecodeSayText(const Bytes &bytes, SayTextMessage *out, std::string *why) {
    FieldReader r(bytes);
    int chat = 0;
    bool ok = r.Byte("sender", &out->sender) && r.String("text", &out->text) && r.Byte("chat flag", &chat) && r.End();
    out->chat = chat != 0;
    return Done(ok, r, why);
}

bool DecodeShowMenu(const Bytes &bytes, ShowMenuMessage *out, std::string *why) {
    FieldReader r(bytes);
    int more = 0;
    // The time is read signed: byte 0xFF becomes -1, where an unsigned read would give 255.
    bool ok = r.Word("valid slots", &out->validSlots) && r.Char("display time", &out->displayTime) &&
              r.Byte("more to come", &more);
    out->moreToCome = more != 0;
    out->hasText = ok && out->validSlots != 0;
    // With no valid slot the client hides the menu and reads no further.
    if (ok && out->hasText) ok = r.String("text", &out->text) && r.End();
    return Done(ok, r, why);
}

bool DecodeVguiMenu(const Bytes &bytes, VguiMenuMessage *out, std::string *why) {
    FieldReader r(bytes);
    int show = 0, count = 0;
    bool ok = r.String("panel name", &out->panel) && r.Byte("show", &show) && r.Byte("key count", &count);
    out->show = show != 0;
    // A count of 2 reads four strings; a half-read pair is not added. Keys are appended, so out
    // must start empty.
    for (int i = 0; ok && i < count; ++i) {
        std::pair<std::string, std::string> key;
        ok = r.String("key name", &key.first) && r.String("key value", &key.second);
        if (ok) out->keys.push_back(key);
    }
    ok = ok && r.End();
    return Done(ok, r, why);
}

}  // namespace simclient
