/*
 * Starts the game in a forked child whose two output streams go to files, then polls it until it
 * ends or has to be killed, and reads those files back once it is gone. Callers first write a
 * scenario or store, call the runner, and then judge the returned status, flags and text. The
 * small file helpers serve both the runner and the checks that parse its output.
 */
#include "tests/reliability/GameRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace reliability {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Text after the last newline is dropped: "a\nb" gives only "a". Callers reading a file that
    // may lack a final newline append one first.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

long ResidentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

GameRun RunGame(const std::string& binary, const std::vector<std::string>& args,
                const std::string& outputStem, double killAfter, double timeout,
                const std::vector<std::string>& env,
                const std::function<void(pid_t, double seconds)>& watch) {
    GameRun run;
    std::string outPath = outputStem + ".out", errPath = outputStem + ".err";
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit skips the parent's exit handlers and the stdio buffers copied by fork, which exit
        // would flush a second time.
        if (out < 0 || err < 0) _exit(126);
        dup2(out, 1);
        dup2(err, 2);
        // putenv keeps the pointer it is given, so the word must stay alive until execv; the
        // child's copy of `env` does.
        for (const std::string& word : env) putenv(const_cast<char*>(word.c_str()));
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(binary.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails, so a binary that cannot be started shows up as status
        // 127.
        _exit(127);
    }
    if (pid < 0) return run;
    int wstatus = 0;
    while (true) {
        pid_t done = waitpid(pid, &wstatus, WNOHANG);
        if (done == pid) break;
        double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if ((killAfter >= 0 && elapsed >= killAfter) || elapsed >= timeout) {
            kill(pid, SIGKILL);
            // Reaps the child, so no zombie stays and `wstatus` tells whether it exited before the
            // signal took effect.
            waitpid(pid, &wstatus, 0);
            run.killed = killAfter >= 0 && elapsed >= killAfter;
            run.timedOut = !run.killed;
            break;
        }
        if (watch) watch(pid, elapsed);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
    // A process killed just as it ended may have exited all the same.
    if (run.status >= 0) run.killed = run.timedOut = false;
    // A kill can cut a line short: "950\n94" is kept as "950\n", so 94 is never read as a whole
    // number.
    std::string out = ReadFile(outPath);
    size_t last = out.rfind('\n');
    run.out = last == std::string::npos ? std::string() : out.substr(0, last + 1);
    run.err = ReadFile(errPath);
    return run;
}

}  // namespace reliability
