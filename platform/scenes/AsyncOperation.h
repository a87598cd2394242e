#pragma once
// A background scene load. The scene is read and checked over a few frames
// (progress rises to 0.9); it then waits while allowSceneActivation is false,
// and otherwise switches at the end of that frame (progress 1, isDone). A
// scene with faults ends the operation as failed: isDone, nothing switched.
// A routine can wait for it: co_await WaitFor{operation}.

#include <memory>

#include "platform/objects/Routine.h"

namespace hw {

class AsyncOperation : public Waitable {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

    bool IsDone() const override { return done_; }

private:
    friend class SceneSystem;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool allowActivation_ = true;
};

}  // namespace hw
