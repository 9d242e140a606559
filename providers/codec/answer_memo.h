// A process-wide memo for questions that cost far more to ask than to look up:
// an encoder setup takes about a millisecond, and the chooser repeats the same
// hundred questions every time it loads.
#pragma once

#include <map>
#include <mutex>

namespace orv::providers::codec {

template <class Question, class Answer> class AnswerMemo {
public:
    // The first caller of a question asks; concurrent askers of other
    // questions are not held up while it does.
    template <class Ask> Answer Get(const Question& question, Ask&& ask) {
        {
            std::lock_guard lock(mutex_);
            if (auto found = answers_.find(question); found != answers_.end())
                return found->second;
        }
        Answer answer = ask(question);
        std::lock_guard lock(mutex_);
        return answers_.try_emplace(question, answer).first->second;
    }

private:
    std::mutex mutex_;
    std::map<Question, Answer> answers_;
};

} // namespace orv::providers::codec
