// A minimal host for the description generator's benchmark: launches a
// runtime as the generator does (logging on, no core plug-in, run level 1),
// registers the plug-in it is given and creates and destroys one object of
// each of its classes, then shuts the runtime down.
//
//     plugin_class_host <plug-in>.vexoplugin
//
// Exit 0 when every class gave an object; 1 with a message otherwise.
#include <vexosystemsdk/vexo_system.h>

#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/interfaces/plugin_intf.h>
#include <vexo_dava/interfaces/runtime_intf.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_util/core/result_to_string.h>
#include <vexo_util/std/command_line.h>

#include <cstdio>

namespace
{

using vexo::dava::ant::IClassFactory;
using vexo::dava::ant::IClassInfo;
using vexo::dava::ant::IObject;
using vexo::dava::ant::IPluginInfo;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;

/// The number of objects made, or a message in @p strError.
int create_each_class(const char* strPlugin, std::string& strError)
{
    const tResult oLevel = _runtime->SetRunLevel(1, true);
    if (oLevel.IsFailed())
    {
        strError = vexo_util::to_string(oLevel).GetPtr();
        return 0;
    }
    object_ptr<IPluginInfo> pInfo;
    const tResult oRegistered =
        _runtime->RegisterPlugin(strPlugin, _runtime->GetRunLevel(), pInfo, 0);
    if (oRegistered.IsFailed() || !pInfo)
    {
        strError = std::string("cannot register ") + strPlugin + ": " +
                   vexo_util::to_string(oRegistered).GetPtr();
        return 0;
    }
    object_ptr<const IClassFactory> pFactory;
    object_enum<const IClassInfo> oClasses;
    if (pInfo->GetPlugin()->GetClassFactory(pFactory).IsFailed() || !pFactory ||
        pFactory->GetClasses(oClasses).IsFailed())
    {
        strError = "no class factory";
        return 0;
    }
    int nObjects = 0;
    for (const object_ptr<const IClassInfo>& pClass : oClasses)
    {
        if (!pClass)
        {
            continue;
        }
        object_ptr<IObject> pObject;
        const tResult oCreated = pFactory->CreateInstance(pClass->GetCID(), pObject, "");
        if (oCreated.IsFailed() || !pObject)
        {
            strError = std::string("cannot create ") + pClass->GetCID() + ": " +
                       vexo_util::to_string(oCreated).GetPtr();
            return nObjects;
        }
        pObject.Reset();
        ++nObjects;
    }
    return nObjects;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <plug-in>.vexoplugin\n", argv[0]);
        return 1;
    }
    std::string strError;
    int nObjects = 0;
    {
        vexo::system::ant::cVEXOSystem oSystem;
        oSystem.EnableLogging(true);
        oSystem.SetLoggingParameter(20, 255, 0, 10, 0, 255, 0);
        oSystem.EnableAutoQuit(false, vexo::base::ant::RL_Running);
        oSystem.EnableRPCObjectRegistry(false);
        oSystem.EnableSessionManagerCreation(false);
        const tResult oLaunched = oSystem.Launch(vexo_util::cCommandLine());
        if (oLaunched.IsFailed())
        {
            std::fprintf(stderr, "cannot launch: %s\n", vexo_util::to_string(oLaunched).GetPtr());
            return 1;
        }
        nObjects = create_each_class(argv[1], strError);
        _runtime->SetRunLevel(0, true);
    }
    if (!strError.empty() || nObjects == 0)
    {
        std::fprintf(stderr, "%s\n", strError.empty() ? "no classes" : strError.c_str());
        return 1;
    }
    std::printf("%d objects\n", nObjects);
    return 0;
}
