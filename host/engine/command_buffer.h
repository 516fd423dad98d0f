// Text queued for the console (IVEngineServer::ServerCommand): it runs between frames, or at
// once through ServerExecute. Text added while the buffer runs runs in the same pass, after
// what was already queued.
#pragma once
#include <deque>
#include <string>

namespace simhost {

class Console;

class CommandBuffer {
public:
    explicit CommandBuffer(Console &console) : console_(console) {}

    void Append(const std::string &text);
    // Runs everything queued. A pass stops after kMaxCommandsPerPass so text that keeps
    // queueing itself cannot hang the server; the rest waits for the next pass.
    void Execute();
    bool Empty() const { return pending_.empty(); }

    static constexpr int kMaxCommandsPerPass = 4096;

private:
    Console &console_;
    std::deque<std::string> pending_;  // one entry per line of text, split when it runs
};

}  // namespace simhost
