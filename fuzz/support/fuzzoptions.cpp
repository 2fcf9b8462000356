// The options a libFuzzer target starts with unless they are given: its
// dictionary (QEL_FUZZ_DICT, for a target that has one), and the seeds
// kept and crossed over although they add no coverage the fuzzer sees.
// The readers of pictures run in Qt's code, which is not instrumented: a
// real drawing or photo of the corpus looks no different from an empty one
// there, and would otherwise be dropped at the start.

#include <cstring>
#include <string>
#include <vector>

namespace {

bool optionGiven(int argc, char **argv, const std::string &name)
{
    const std::string prefix = "-" + name + "=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static std::vector<std::string> added;
    static std::vector<char *> arguments;
    const std::vector<std::pair<std::string, std::string>> defaults{
#ifdef QEL_FUZZ_DICT
        {"dict", QEL_FUZZ_DICT},
#endif
        {"keep_seed", "1"},
        {"cross_over_uniform_dist", "1"},
    };
    for (const auto &[name, value] : defaults)
        if (!optionGiven(*argc, *argv, name))
            added.push_back("-" + name + "=" + value);
    arguments.assign(*argv, *argv + *argc);
    for (std::string &option : added)
        arguments.push_back(option.data());
    arguments.push_back(nullptr);
    *argc = int(arguments.size()) - 1;
    *argv = arguments.data();
    return 0;
}
