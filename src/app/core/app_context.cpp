/*
 * Runs a batch of edits inside one history step and one edit-queue hold, or runs it directly when
 * there is no edit path.
 */
#include "app/core/app_context.h"

#include "midi/edit_path.h"
#include "midi/edit_queue.h"

namespace vantor {

void AppContext::pasteEdits(const std::string& what, const std::function<void()>& apply) const {
  if (!apply) return;
  if (!edits) {
    apply();
    return;
  }
  EditPath::Step step(*edits);
  midi::QueueHold hold(editQueue, what);
  apply();
}

}  // namespace vantor
