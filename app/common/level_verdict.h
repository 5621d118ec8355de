#pragma once
// The level checker's verdict on a made level, worked out by the checker's own worker (inkfall-levelcheck) in
// processes of their own while the editor goes on: the solution at 30, 60 and 144 frames a second (the balls over
// the pass mark), the solution drawn 0.2 units off each of four ways (how many still win), the balls it leaves at
// rest on the course, and on every board the share of the straight grid strokes that win. Only where processes
// can be started: not in a browser.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct LevelVerdict {
  struct Margin {
    int fps = 0;
    int collected = -1;  // -1 until known
    int required = 0;
  };
  std::vector<Margin> margins{{30}, {60}, {144}};
  int shiftsTried = 0;
  int shiftsWon = 0;
  int trapped = -1;
  std::vector<int> gridWins;   // per board
  std::vector<int> gridTotal;  // per board; 0 until known
  std::string error;           // a worker that could not run or answered nothing
};

// One line per finding, for the editor's screen; what is still being worked out says so.
std::vector<std::string> DescribeVerdict(const LevelVerdict& verdict, bool done);

class VerdictJob {
 public:
  static constexpr int kAtOnce = 2;  // workers running together: the machine keeps a core for the game

  // Checks `levelFile` (a made level with a solution) of `boards` boards with the worker at `worker`.
  VerdictJob(std::filesystem::path worker, std::filesystem::path content, std::filesystem::path levelFile, int boards);
  ~VerdictJob();
  VerdictJob(const VerdictJob&) = delete;
  VerdictJob& operator=(const VerdictJob&) = delete;

  // Collects what finished workers answered and starts the next ones; never waits. True when the verdict changed.
  bool Poll();
  bool done() const { return next_ >= tasks_.size() && running_.empty(); }
  const LevelVerdict& verdict() const { return verdict_; }

 private:
  struct Task {
    std::vector<std::string> arguments;
    int margin = -1;  // which margin a probe at a frame rate fills
    bool shift = false;
    int board = -1;  // a grid slice of this board
  };
  struct Running {
    Task task;
    pid_t pid = -1;
    int output = -1;
    std::string text;
  };
  void Start(const Task& task);
  void Finish(Running& running);

  std::filesystem::path worker_;
  std::vector<Task> tasks_;
  std::size_t next_ = 0;
  std::vector<Running> running_;
  LevelVerdict verdict_;
};

}  // namespace app
