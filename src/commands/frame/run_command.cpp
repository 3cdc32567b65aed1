/*
 * Runs one declared command in a fixed order: the empty-text guard, then the parameters, then the
 * command's run inside WorkScope, then the result. WorkScope pairs workStarts with workEnds, so
 * the host's clean-up also happens when the run throws.
 */
#include "commands/frame/run_command.h"

namespace trelvo2::commands {
namespace {

class WorkScope {
 public:
  WorkScope(FrameHost& host, const Frame& frame) : host_(host), frame_(frame) {
    host_.workStarts(frame_);
  }
  ~WorkScope() { host_.workEnds(frame_); }
  WorkScope(const WorkScope&) = delete;
  WorkScope& operator=(const WorkScope&) = delete;

 private:
  FrameHost& host_;
  const Frame& frame_;
};

}  // namespace

CommandResult runCommand(const CommandDecl& command, CommandEnv& env) {
  CommandResult result;
  // An empty document skips the command before any parameter is asked.
  if (command.frame.guard == Frame::Guard::NonEmptyText && env.doc.GetTextLen() == 0) {
    result.status = CommandResult::Status::Skipped;
    return result;
  }
  const std::optional<ParamValues> values = askParams(command, env.doc, env.params);
  if (!values) {
    result.status = CommandResult::Status::Cancelled;
    return result;
  }
  // The revision before the run is compared with the one after, to tell whether the document
  // changed.
  const std::uint64_t revision = env.doc.Revision();
  {
    WorkScope work(env.host, command.frame);
    CommandContext context{env.doc,      env.session,      *values,
                           env.progress, env.settingsFile, env.output};
    result = command.run(context);
  }
  // The command's own result is kept, but its status is always overwritten as Ran.
  result.status = CommandResult::Status::Ran;
  result.changed = env.doc.Revision() != revision;
  if (!result.message.empty()) env.host.report(result);
  env.host.commandRan(command.frame);
  return result;
}

}  // namespace trelvo2::commands
