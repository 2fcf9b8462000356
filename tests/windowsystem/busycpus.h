#pragma once
// A busy machine for a case: the test (every thread of it, the program's
// among them), the X server and the window manager of its display
// (QEL_WM_PIDS of tools/with-window-manager.sh) run on two processors
// only, and children that do nothing but spin keep those two busy, as a
// machine under a load of many jobs is. The children end after a time
// limit of their own at the latest, and when the case ends; every process
// runs on its processors from before again.

#include <sched.h>
#include <sys/types.h>

#include <vector>

namespace qeltest {

class BusyCpus {
public:
    // spinners children spin for at most limitSeconds.
    explicit BusyCpus(int spinners = 8, unsigned limitSeconds = 60);
    ~BusyCpus();
    BusyCpus(const BusyCpus &) = delete;
    BusyCpus &operator=(const BusyCpus &) = delete;

    // How many processors the test runs on now.
    int cpus() const;
    // How many children spin.
    int spinning() const { return int(m_children.size()); }

private:
    struct Pinned {
        pid_t task = 0;
        cpu_set_t before{};
    };
    void pin(pid_t task);

    cpu_set_t m_two{};
    std::vector<Pinned> m_pinned;
    std::vector<pid_t> m_children;
};

}  // namespace qeltest
