// What the runtime's tests share: a hook that records every call, a logger
// that keeps the runtime's log lines, small component classes and their
// factories, and a temporary folder.
#ifndef VEXO_DAVA_TEST_RUNTIME_TEST_SUPPORT_H
#define VEXO_DAVA_TEST_RUNTIME_TEST_SUPPORT_H

#include <vexo_dava/class_factory.h>
#include <vexo_dava/class_info.h>
#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/runtime.h>
#include <vexo_util/core/result.h>
#include <vexo_util/std/log.h>

#include <dlfcn.h>
#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace runtime_test
{

using vexo::dava::ant::IObject;
using vexo::dava::ant::IRuntime;
using vexo::dava::ant::IRuntimeHook;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;

// Gives the runtime's tests what they need to watch a runtime and to feed it with components. The
// hook copies each call into a list, then runs an optional callback and can answer one chosen hook
// with a failure. The log capture takes the logger's place for its lifetime and collects entries
// under a mutex, while the folder object owns a directory for library copies and written files.
// The component classes differ in the number they return, which shows the class an object was made
// from. Factory typedefs group them for make_factory(), and class_ids() lists what a runtime then
// knows.
typedef vexo::dava::ant::detail::runtime<5> tRuntime;

/// One call of a hook, with the texts copied.
struct tHookCall
{
    tInt32 idHook;
    tUInt32 ui32Param1;
    tUInt32 ui32Param2;
    std::string strData;
    // Tells a null data pointer from an empty text, since strData is "" in both cases.
    tBool bHasData;
    // The bare address without a reference: good for comparing, but it must not be followed once
    // the object may have been released.
    const IObject* pObject;
    tInt64 szData;
};

/**
 * Records every call; answers @p m_oFailure for the hook @p m_idFailing
 * and runs @p m_fnOnCall (when set) before answering.
 */
class cRecordingHook : public IRuntimeHook
{
public:
    virtual ~cRecordingHook() = default;

    tResult RuntimeHook(const tHookInfo& i_sInfo, const iobject_ptr<IObject>& i_pObject) override
    {
        // pvData is read as zero-terminated text whatever the hook identifier, so the hooks
        // recorded here must pass text or null.
        const tChar* strData = static_cast<const tChar*>(i_sInfo.pvData);
        m_vecCalls.push_back({i_sInfo.idHook, i_sInfo.ui32Param1, i_sInfo.ui32Param2,
                              strData != nullptr ? strData : "", strData != nullptr,
                              i_pObject.Get(), i_sInfo.szData});
        // The call is already in m_vecCalls at this point, so the callback can look it up, and
        // calls it causes itself are listed behind this one.
        if (m_fnOnCall)
        {
            m_fnOnCall(i_sInfo, i_pObject);
        }
        // Compared after the callback has run, so a callback can still set m_idFailing for the
        // very call it is handling.
        if (i_sInfo.idHook == m_idFailing)
        {
            return m_oFailure;
        }
        return ERR_NOERROR;
    }

    std::vector<tInt32> Ids() const
    {
        std::vector<tInt32> vecIds;
        for (const tHookCall& sCall : m_vecCalls)
        {
            vecIds.push_back(sCall.idHook);
        }
        return vecIds;
    }

    // Hands out copies in call order, so the result stays valid while further calls grow
    // m_vecCalls; an identifier that was not called gives an empty list.
    std::vector<tHookCall> CallsOf(tInt32 i_idHook) const
    {
        std::vector<tHookCall> vecCalls;
        for (const tHookCall& sCall : m_vecCalls)
        {
            if (sCall.idHook == i_idHook)
            {
                vecCalls.push_back(sCall);
            }
        }
        return vecCalls;
    }

    std::vector<tHookCall> m_vecCalls;
    tInt32 m_idFailing = -1;
    tResult m_oFailure = ERR_FAILED;
    std::function<void(const tHookInfo&, const iobject_ptr<IObject>&)> m_fnOnCall;
};

/// Keeps the log entries of this module while it lives.
class cCapturedLog
{
public:
    // The current logger is fetched before the constructor body installs the new one; the other
    // way round, the destructor would put this object's own lambda back.
    cCapturedLog() : m_fnPrevious(vexo_util::log::get_logger())
    {
        // The lambda holds this, so it must not outlive the object. The mutex member makes the
        // class neither copyable nor movable, which keeps that address fixed.
        vexo_util::log::set_logger([this](const vexo_util::log::tLogEntry& i_sEntry) {
            const std::lock_guard<std::mutex> oLock(m_oMutex);
            // Null texts are stored as empty ones, because a std::string cannot be built from a
            // null pointer.
            m_vecEntries.push_back({i_sEntry.nLogLevel,
                                    i_sEntry.strMessage != nullptr ? i_sEntry.strMessage : "",
                                    i_sEntry.strSource != nullptr ? i_sEntry.strSource : ""});
        });
    }

    ~cCapturedLog()
    {
        // Nested captures must end in reverse order. If the outer one ended first, the inner one
        // would afterwards install the outer's lambda, whose object is gone.
        vexo_util::log::set_logger(m_fnPrevious);
    }

    struct tEntry
    {
        tUInt8 nLevel;
        std::string strMessage;
        std::string strSource;
    };

    /// The level of the first entry with this message, or -1.
    tInt32 LevelOf(const std::string& i_strMessage) const
    {
        const std::lock_guard<std::mutex> oLock(m_oMutex);
        for (const tEntry& sEntry : m_vecEntries)
        {
            if (sEntry.strMessage == i_strMessage)
            {
                return sEntry.nLevel;
            }
        }
        // Levels are tUInt8 values widened to tInt32, so -1 cannot be confused with a recorded
        // level.
        return -1;
    }

    std::vector<tEntry> Entries() const
    {
        const std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecEntries;
    }

private:
    vexo_util::log::logger m_fnPrevious;
    mutable std::mutex m_oMutex;
    std::vector<tEntry> m_vecEntries;
};

/// A fresh folder under /tmp, removed with everything in it at the end.
class cTempDir
{
public:
    cTempDir()
    {
        // mkdtemp() replaces the six X in place, so the template has to be a writable array and
        // not a pointer to a literal.
        tChar strTemplate[] = "/tmp/vexo_runtime_test_XXXXXX";
        const tChar* strPath = ::mkdtemp(strTemplate);
        m_strPath = strPath != nullptr ? strPath : "";
    }

    ~cTempDir()
    {
        // An empty path means that no folder was made, so there is nothing to delete. FTW_DEPTH
        // visits the contents before their folder, which remove() needs to find empty, and
        // FTW_PHYS keeps the walk from following symbolic links out of the folder.
        if (!m_strPath.empty())
        {
            ::nftw(
                m_strPath.c_str(),
                [](const char* i_strPath, const struct stat*, int, struct FTW*) {
                    // A result of 0 lets nftw() go on; the first entry that cannot be removed ends
                    // the walk and leaves the rest in place.
                    return ::remove(i_strPath);
                },
                16, FTW_DEPTH | FTW_PHYS);
        }
    }

    const std::string& Path() const
    {
        return m_strPath;
    }

    /// Copies @p i_strSource to @p i_strName inside the folder; the full name.
    std::string Copy(const std::string& i_strSource, const std::string& i_strName) const
    {
        const std::string strTarget = m_strPath + "/" + i_strName;
        std::ifstream oIn(i_strSource, std::ios::binary);
        std::ofstream oOut(strTarget, std::ios::binary);
        // The bytes may still sit in the stream's buffer here; oOut is closed by its destructor on
        // return, so the caller gets the name of a flushed file.
        oOut << oIn.rdbuf();
        return strTarget;
    }

    std::string Write(const std::string& i_strName, const std::string& i_strContent) const
    {
        const std::string strTarget = m_strPath + "/" + i_strName;
        std::ofstream oOut(strTarget, std::ios::binary);
        oOut << i_strContent;
        return strTarget;
    }

private:
    std::string m_strPath;
};

/// Whether the library @p i_strPath is mapped in this process now.
inline tBool is_library_loaded(const std::string& i_strPath)
{
    // RTLD_NOLOAD gives a handle only for a library that is already loaded, so asking does not
    // load it. A handle found this way counts as one more reference, which has to be given back
    // below or the check itself would keep the library in memory.
    tVoid* pHandle = ::dlopen(i_strPath.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (pHandle == nullptr)
    {
        return false;
    }
    ::dlclose(pHandle);
    return true;
}

// Component classes of the tests.

class IValueA : public IObject
{
public:
    VEXO_DAVA_IID(IValueA, "value_a.ant.runtime_test.vexo.iid");
    virtual tInt32 ValueA() const = 0;

protected:
    // Protected, so outside code cannot delete an object through an IValueA pointer.
    ~IValueA() = default;
};

class IValueB : public IObject
{
public:
    VEXO_DAVA_IID(IValueB, "value_b.ant.runtime_test.vexo.iid");
    virtual tInt32 ValueB() const = 0;

protected:
    ~IValueB() = default;
};

class cClassA : public vexo::dava::catwo::object<IValueA>
{
public:
    VEXO_DAVA_CLASS_INFO(cClassA, "class_a.runtime_test.vexo.cid", "Runtime Test Class A");
    tInt32 ValueA() const override
    {
        return 1;
    }
};

class cClassB : public vexo::dava::catwo::object<IValueB>
{
public:
    VEXO_DAVA_CLASS_INFO(cClassB, "class_b.runtime_test.vexo.cid", "Runtime Test Class B");
    tInt32 ValueB() const override
    {
        return 2;
    }
};

class cClassC : public vexo::dava::catwo::object<IValueA>
{
public:
    VEXO_DAVA_CLASS_INFO(cClassC, "class_c.runtime_test.vexo.cid", "Runtime Test Class C");
    tInt32 ValueA() const override
    {
        return 3;
    }
};

/// Another class under the identifier of cClassA.
class cClassAClash : public vexo::dava::catwo::object<IValueA>
{
public:
    VEXO_DAVA_CLASS_INFO(cClassAClash, "class_a.runtime_test.vexo.cid", "Runtime Test Clash");
    tInt32 ValueA() const override
    {
        // cClassA answers 1 and this class 4, so an object created under the shared identifier
        // shows which of the two classes it came from.
        return 4;
    }
};

/// A class whose constructor fails with a described result.
class cClassFailing : public vexo::dava::catwo::object<IValueA>
{
public:
    VEXO_DAVA_CLASS_INFO(cClassFailing, "class_failing.runtime_test.vexo.cid", "Failing Class");
    cClassFailing()
    {
        throw tResult(ERR_DEVICE_NOT_READY, "not today", 17, "failing.cpp", "cClassFailing");
    }
    tInt32 ValueA() const override
    {
        // The constructor always throws, so no finished object gets here; the override only keeps
        // the class from being abstract.
        return 0;
    }
};

typedef vexo::dava::ant::class_factory<cClassA, cClassB> tFactoryAB;
// Mixes an identifier that tFactoryAB lacks, that of cClassC, with one that tFactoryAB also has.
typedef vexo::dava::ant::class_factory<cClassC, cClassAClash> tFactoryClash;
typedef vexo::dava::ant::class_factory<cClassC> tFactoryC;
typedef vexo::dava::ant::class_factory<cClassFailing> tFactoryFailing;

// Turns the concrete factory into a pointer to the const interface, so factories of different
// types can be passed around as one type.
template <typename Factory>
object_ptr<const vexo::dava::ant::IClassFactory> make_factory()
{
    return object_ptr<const vexo::dava::ant::IClassFactory>(make_object_ptr<Factory>());
}

/// The identifiers of the runtime's classes, in list order.
inline std::vector<std::string> class_ids(const IRuntime& i_oRuntime)
{
    object_enum<const vexo::dava::ant::IClassInfo> oClasses;
    i_oRuntime.GetClasses(oClasses);
    std::vector<std::string> vecIds;
    for (const auto& pClass : oClasses)
    {
        // Copied into a std::string, so the list can still be compared when the class information
        // is gone.
        vecIds.push_back(pClass->GetCID());
    }
    return vecIds;
}

} // namespace runtime_test

#endif // VEXO_DAVA_TEST_RUNTIME_TEST_SUPPORT_H
