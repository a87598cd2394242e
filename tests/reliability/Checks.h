#pragma once
// The reliability checks the driver runs, one a sub-command. Each prints what it
// tried and what held, and returns the process's exit status (0: all held).

#include <map>
#include <string>

namespace reliability {

// name=value words of the command line.
using Args = std::map<std::string, std::string>;

std::string Arg(const Args& args, const std::string& name, const std::string& def = "");
long ArgInt(const Args& args, const std::string& name, long def);
// A number from the environment, or `def` when unset.
long EnvInt(const char* name, long def);

int ReplayCheck(const Args& args);
int CrashCheck(const Args& args);
int HostileCheck(const Args& args);
int BrokenCheck(const Args& args);
int SoakCheck(const Args& args);

// A fresh, empty folder (what was there is removed).
bool FreshDir(const std::string& path);

}  // namespace reliability
