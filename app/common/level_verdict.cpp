/*
 * Splits the check of one level into many small worker processes and folds the JSON each one
 * prints into a single LevelVerdict. The constructor only queues tasks; nothing runs until Poll is
 * called, and it has to be called again and again until done() is true. Each Poll drains the
 * pipes, hands the text of exited workers to Finish and fills the free places through Start.
 * DescribeVerdict can be called at any point, since unknown figures hold markers that it prints as
 * dots.
 */
#include "app/common/level_verdict.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace app {
namespace {

// With 3 boards the job has 3 margin probes, 4 shifted probes and 3 * 4 grid slices, 19 tasks in
// all.
constexpr int kGridSlices = 4;  // each board's grid in this many workers
constexpr float kShift = 0.2f;

}  // namespace

std::vector<std::string> DescribeVerdict(const LevelVerdict& verdict, bool done) {
  std::vector<std::string> lines;
  std::string margins = "margin at";
  for (const LevelVerdict::Margin& m : verdict.margins) {
    margins += " " + std::to_string(m.fps) + " fps: ";
    margins += m.collected < 0 ? "..." : std::to_string(m.collected) + "/" + std::to_string(m.required);
  }
  lines.push_back(margins);
  // Once the job is done the count is printed even if fewer than 4 shifts were tried, because a
  // worker without an answer is not counted and the dots would otherwise stay.
  lines.push_back(
      "shifted 0.2 each way: " +
      (verdict.shiftsTried < 4 && !done ? std::string("...") : std::to_string(verdict.shiftsWon) + " of 4 win") +
      "   balls trapped: " + (verdict.trapped < 0 ? std::string("...") : std::to_string(verdict.trapped)));
  std::string grid = "straight strokes that win:";
  for (std::size_t board = 0; board < verdict.gridTotal.size(); ++board) {
    // A zero total means no slice has answered yet, and the test also keeps the division below
    // from dividing by zero. 3 wins in 400 strokes print as 0.75 %.
    if (verdict.gridTotal[board] == 0) {
      grid += " ...";
    } else {
      char share[32];
      std::snprintf(share, sizeof share, " %.2f %%", 100.0 * verdict.gridWins[board] / verdict.gridTotal[board]);
      grid += share;
    }
  }
  lines.push_back(grid);
  if (!verdict.error.empty()) lines.push_back(verdict.error);
  return lines;
}

VerdictJob::VerdictJob(std::filesystem::path worker, std::filesystem::path content, std::filesystem::path levelFile,
                       int boards)
    : worker_(std::move(worker)) {
  const std::vector<std::string> base{levelFile.string(), "--content", content.string()};
  auto with = [&base](std::vector<std::string> more) {
    std::vector<std::string> all = base;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  for (std::size_t i = 0; i < verdict_.margins.size(); ++i) {
    Task task{with({"--probe", "--fps", std::to_string(verdict_.margins[i].fps)})};
    // The task keeps an index, which Finish uses to find the entry its answer belongs to.
    task.margin = static_cast<int>(i);
    tasks_.push_back(task);
  }
  for (const auto& [dx, dy] : {std::pair{-kShift, 0.0f}, {kShift, 0.0f}, {0.0f, -kShift}, {0.0f, kShift}}) {
    char shift[32];
    std::snprintf(shift, sizeof shift, "%.2f,%.2f", dx, dy);
    Task task{with({"--probe", "--shift", shift})};
    task.shift = true;
    tasks_.push_back(task);
  }
  // Sized before any worker runs, because Finish indexes both vectors by board without a check.
  verdict_.gridWins.assign(static_cast<std::size_t>(boards), 0);
  verdict_.gridTotal.assign(static_cast<std::size_t>(boards), 0);
  for (int board = 0; board < boards; ++board) {
    for (int slice = 0; slice < kGridSlices; ++slice) {
      // Slices run from 0/4 to 3/4; Finish adds their counts up, so they may end in any order.
      Task task{with({"--stage", std::to_string(board), "--grid", "--slice",
                      std::to_string(slice) + "/" + std::to_string(kGridSlices)})};
      task.board = board;
      tasks_.push_back(task);
    }
  }
}

VerdictJob::~VerdictJob() {
  for (Running& running : running_) {
    // SIGKILL cannot be ignored, so the blocking waitpid that follows ends soon and leaves no
    // zombie behind.
    kill(running.pid, SIGKILL);
    waitpid(running.pid, nullptr, 0);
    close(running.output);
  }
}

// A task that fails to start is not tried again: Poll has already moved next_ past it, so done()
// can still become true and only the error tells of it.
void VerdictJob::Start(const Task& task) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    verdict_.error = "the checker could not be started";
    return;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    const int nothing = open("/dev/null", O_WRONLY);
    if (nothing >= 0) dup2(nothing, STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    std::vector<char*> argv;
    const std::string program = worker_.string();
    // The pointers reach into strings that stay alive until execv replaces the process; execv
    // needs the null at the end.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : task.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    nice(10);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the parent, and the empty output then makes Finish report an error.
    _exit(127);
  }
  close(pipeEnds[1]);
  if (pid < 0) {
    close(pipeEnds[0]);
    verdict_.error = "the checker could not be started";
    return;
  }
  // Without O_NONBLOCK, the read in Poll would hold up its caller until the worker wrote
  // something.
  fcntl(pipeEnds[0], F_SETFL, fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
  running_.push_back({task, pid, pipeEnds[0], {}});
}

void VerdictJob::Finish(Running& running) {
  // Takes the last line only. The search starts two characters from the end to step over a closing
  // newline: in "a\n{}\n" it starts at index 3, finds the newline at 1 and keeps "{}\n". For empty
  // text nothing is found, npos + 1 wraps to 0 and the empty string fails to parse.
  const std::string last = running.text.substr(running.text.find_last_of('\n', running.text.size() - 2) + 1);
  const nlohmann::json answer = nlohmann::json::parse(last, nullptr, false);
  // An answer of another shape than the worker's is no verdict, and never stops the game.
  auto number = [&answer](const char* key) {
    const auto found = answer.find(key);
    return found != answer.end() && found->is_number() ? found->get<int>() : -1;
  };
  if (!answer.is_object()) {
    verdict_.error = "the checker (" + worker_.filename().string() + ") gave no answer";
    return;
  }
  if (running.task.margin >= 0) {
    LevelVerdict::Margin& margin = verdict_.margins[static_cast<std::size_t>(running.task.margin)];
    margin.collected = number("collected");
    margin.required = std::max(number("required"), 0);
    // Each of the three probes could report trapped balls; the figure shown is the one at 60
    // frames a second.
    if (margin.fps == 60) verdict_.trapped = number("trapped");
  } else if (running.task.shift) {
    ++verdict_.shiftsTried;
    const auto won = answer.find("won");
    if (won != answer.end() && won->is_boolean() && won->get<bool>()) ++verdict_.shiftsWon;
  } else if (running.task.board >= 0) {
    // A grid slice counts its winning strokes in "won" and lists them in "wins".
    const auto board = static_cast<std::size_t>(running.task.board);
    // The -1 for a missing number is raised to 0, so that a slice without a count does not lower
    // the sum.
    verdict_.gridWins[board] += std::max(number("won"), 0);
    verdict_.gridTotal[board] += std::max(number("tried"), 0);
  }
}

bool VerdictJob::Poll() {
  bool changed = false;
  for (std::size_t i = 0; i < running_.size();) {
    Running& running = running_[i];
    char buffer[4096];
    // Reading on every poll also keeps the pipe from filling up, which would block the worker in
    // its write and keep it from ever exiting.
    for (ssize_t got; (got = read(running.output, buffer, sizeof buffer)) > 0;) running.text.append(buffer, got);
    int status = 0;
    if (waitpid(running.pid, &status, WNOHANG) == running.pid) {
      // The worker may have written between the read above and its exit, so the rest is fetched
      // before the pipe is closed.
      for (ssize_t got; (got = read(running.output, buffer, sizeof buffer)) > 0;) running.text.append(buffer, got);
      close(running.output);
      Finish(running);
      // The next entry slides into place i, so i stays as it is.
      running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
      continue;
    }
    ++i;
  }
  while (running_.size() < kAtOnce && next_ < tasks_.size()) Start(tasks_[next_++]);
  return changed;
}

}  // namespace app
