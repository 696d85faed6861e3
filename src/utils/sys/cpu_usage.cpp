// CPU load from /proc/stat (machine) and times() (this process).
#include <vexo_util/sys/cpu_usage.h>

#include <cstdio>
#include <sys/times.h>

namespace vexo_util
{

namespace
{

// The first line of /proc/stat: user, nice, system and idle clock ticks of
// all processors; all 0 when the file cannot be read.
tVoid ReadMachineCounters(tUInt64& nUser, tUInt64& nNice, tUInt64& nSystem, tUInt64& nIdle)
{
    unsigned long aCounters[4] = {0, 0, 0, 0};
    std::FILE* pFile = std::fopen("/proc/stat", "r");
    if (pFile != nullptr)
    {
        if (std::fscanf(pFile, "cpu %lu %lu %lu %lu", &aCounters[0], &aCounters[1], &aCounters[2],
                        &aCounters[3]) != 4)
        {
            // A line that does not match fully counts as unread.
            aCounters[0] = aCounters[1] = aCounters[2] = aCounters[3] = 0;
        }
        std::fclose(pFile);
    }
    nUser = aCounters[0];
    nNice = aCounters[1];
    nSystem = aCounters[2];
    nIdle = aCounters[3];
}

tVoid ReadProcessTimes(tInt64& nElapsed, tInt64& nSystem, tInt64& nUser)
{
    struct tms sTimes
    {
    };
    nElapsed = static_cast<tInt64>(times(&sTimes));
    nSystem = static_cast<tInt64>(sTimes.tms_stime);
    nUser = static_cast<tInt64>(sTimes.tms_utime);
}

} // namespace

cCPUUsage::cCPUUsage()
    : m_nUser(0), m_nNice(0), m_nSystem(0), m_nIdle(0), m_nElapsed(0), m_nProcessSystem(0),
      m_nProcessUser(0)
{
    Init();
}

cCPUUsage::~cCPUUsage() {}

tVoid cCPUUsage::Init()
{
    m_nUser = m_nNice = m_nSystem = m_nIdle = 0;
    m_nElapsed = m_nProcessSystem = m_nProcessUser = 0;
    ReadMachineCounters(m_nUser, m_nNice, m_nSystem, m_nIdle);
    ReadProcessTimes(m_nElapsed, m_nProcessSystem, m_nProcessUser);
}

tVoid cCPUUsage::GetCurrent(double& fTotal, double& fProcess)
{
    fTotal = 0;
    fProcess = 0;

    tUInt64 nUser = 0;
    tUInt64 nNice = 0;
    tUInt64 nSystem = 0;
    tUInt64 nIdle = 0;
    ReadMachineCounters(nUser, nNice, nSystem, nIdle);
    if (nUser < m_nUser || nNice < m_nNice || nSystem < m_nSystem || nIdle < m_nIdle)
    {
        fTotal = -1;
    }
    else
    {
        const double fBusy =
            static_cast<double>((nUser - m_nUser) + (nNice - m_nNice) + (nSystem - m_nSystem));
        const double fAll = fBusy + static_cast<double>(nIdle - m_nIdle);
        // Within one clock tick this is 0 / 0: not a number, by design.
        fTotal = fBusy / fAll * 100.0;
    }
    m_nUser = nUser;
    m_nNice = nNice;
    m_nSystem = nSystem;
    m_nIdle = nIdle;

    tInt64 nElapsed = 0;
    tInt64 nProcessSystem = 0;
    tInt64 nProcessUser = 0;
    ReadProcessTimes(nElapsed, nProcessSystem, nProcessUser);
    if (m_nElapsed >= nElapsed || nProcessSystem < m_nProcessSystem ||
        nProcessUser < m_nProcessUser)
    {
        fProcess = -1;
    }
    else
    {
        fProcess = static_cast<double>((nProcessSystem - m_nProcessSystem) +
                                       (nProcessUser - m_nProcessUser)) /
                   static_cast<double>(nElapsed - m_nElapsed) * 100.0;
    }
    m_nElapsed = nElapsed;
    m_nProcessSystem = nProcessSystem;
    m_nProcessUser = nProcessUser;
}

} // namespace vexo_util
