/*
 * Keeps a queue of prepared dialog answers for each kind, handed out in the order they were added,
 * and a log of message boxes. ClearScripted empties both, and StartPlatform calls it, so answers
 * must be queued after the start.
 */
#include "platform/core/scripted.h"

#include <deque>
#include <map>

namespace platform {

namespace {
std::map<std::string, std::deque<ScriptedAnswer>>& Answers() {
    static std::map<std::string, std::deque<ScriptedAnswer>> answers;
    return answers;
}
}  // namespace

std::vector<MessageBoxRecord>& MessageBoxLog() {
    static std::vector<MessageBoxRecord> log;
    return log;
}

void QueueScriptedAnswer(const std::string& kind, const ScriptedAnswer& answer) {
    Answers()[kind].push_back(answer);
}

std::optional<ScriptedAnswer> TakeScriptedAnswer(const std::string& kind) {
    auto it = Answers().find(kind);
    if (it == Answers().end() || it->second.empty()) return std::nullopt;
    ScriptedAnswer answer = it->second.front();
    it->second.pop_front();
    return answer;
}

void ClearScripted() {
    Answers().clear();
    MessageBoxLog().clear();
}

}  // namespace platform
