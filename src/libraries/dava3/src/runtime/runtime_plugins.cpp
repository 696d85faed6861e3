// The registry of plug-ins: loading a plug-in file, the version handshake,
// registering its classes and taking all of it back again.
#include "runtime_private.h"

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/exceptions.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin.h>
#include <vexo_dava/plugin_info.h>
#include <vexo_util/core/dynamic_linkage.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/filesystem.h>

#include <dlfcn.h>
#include <elf.h>

#include <fstream>

#include <cstring>
#include <vector>

namespace vexo
{
namespace dava
{
namespace ant
{
namespace
{

// The entry points as the host calls them.
typedef tInt32 (*tGetVersionFunc)(const tChar*, tInt32*, tInt32*, tInt32*);
// The arguments are the runtime, the version as three numbers, the place for the plug-in object
// and the library handle. As with the other two entry points, a return value of 0 means success.
typedef tInt32 (*tLoadPluginFunc)(IRuntime*, tInt32, tInt32, tInt32, IObject**, tVoid*);
typedef tInt32 (*tUnloadPluginFunc)();

// Together with the checks in CallLoadModule these two numbers admit exactly 3.1: another major, a
// minor of 0 and a minor above 1 are each refused.
constexpr tInt32 g_nRequiredMajor = 3;
constexpr tInt32 g_nRequiredMinor = 1;

constexpr const tChar* g_strMissingEntryPoints =
    "Missing plugin entry points (Make sure to add them by creating a valid vexo::dava plugin "
    "using VEXO_PLUGIN or VEXO_PLUGIN_VERSION macro)";
// Used for two cases: the version query returns an error, or the version fits but no load entry
// point of any generation is exported.
constexpr const tChar* g_strMissingVersion =
    "Missing vexo::dava version (Make sure to add them by creating a valid vexo::dava plugin "
    "using VEXO_PLUGIN or VEXO_PLUGIN_VERSION macro)";

// The cast can't check the signature, so Function has to match what the plug-in exports under that
// name. A missing symbol shows up as null, which callers test before the call.
template <typename Function>
Function get_entry_point(tVoid* i_pHandle, const tChar* i_strName)
{
    return reinterpret_cast<Function>(vexo_util::cDynamicLinkage::GetSymbol(i_pHandle, i_strName));
}

/// Where the plug-in's information object came from this runtime, it is told
/// that the plug-in is gone.
tVoid forget_plugin(const object_ptr<IPluginInfo>& i_pPluginInfo)
{
    // An information object of another class gives null here and is left alone.
    hollow::cPluginInfo* pInfo = dynamic_cast<hollow::cPluginInfo*>(i_pPluginInfo.Get());
    if (pInfo != nullptr)
    {
        pInfo->ResetPlugin();
    }
}

/// The start of the mapped file that holds @p i_pAddress, or null.
const tVoid* library_base(const tVoid* i_pAddress)
{
    // dladdr returns 0 when the address lies in no loaded object. Two addresses within one library
    // give the same base, which is what makes bases comparable.
    Dl_info sInfo;
    if (i_pAddress == nullptr || ::dladdr(i_pAddress, &sInfo) == 0)
    {
        return nullptr;
    }
    return sInfo.dli_fbase;
}

/// The vtable of the polymorphic object @p i_pObject.
const tVoid* vtable_of(const tVoid* i_pObject)
{
    // Relies on the platform's C++ ABI, which puts the vtable pointer at the start of a
    // polymorphic object. The object must not be null. Copying the bytes avoids reading them
    // through a pointer of an unrelated type.
    const tVoid* pVtable = nullptr;
    std::memcpy(&pVtable, i_pObject, sizeof(pVtable));
    return pVtable;
}

/// Whether releasing @p i_pObject runs code of the library at @p i_pBase:
/// the object's own or that of its reference counter.
tBool runs_code_of(const object_ptr<IObject>& i_pObject, const tVoid* i_pBase)
{
    // The counter is checked separately because it may come from another library than the object:
    // an object whose class lives elsewhere can still have a counter created by plug-in code. The
    // base passed in must not be null, or an address that can't be resolved would count as a
    // match.
    const tVoid* pCounter = i_pObject.GetObjPtrRef();
    return library_base(vtable_of(i_pObject.Get())) == i_pBase ||
           (pCounter != nullptr && library_base(vtable_of(pCounter)) == i_pBase);
}

/// False when a loadable segment of the ELF file @p i_strFile reaches past its
/// end: the loader would map it and die with SIGBUS on the missing pages.
/// Files that are no 64-bit ELF are left to the loader's own refusal.
tBool elf_segments_inside_file(const tChar* i_strFile)
{
    // Opened at the end, so that tellg gives the file size. A file that can't be opened counts as
    // whole and is left to the loader to report.
    std::ifstream oFile(i_strFile, std::ios::binary | std::ios::ate);
    if (!oFile)
    {
        return true;
    }
    const std::streamoff nSize = oFile.tellg();
    Elf64_Ehdr sHeader;
    oFile.seekg(0);
    // The entry size has to match as well, because the loop below steps through the table in units
    // of Elf64_Phdr.
    if (!oFile.read(reinterpret_cast<char*>(&sHeader), sizeof(sHeader)) ||
        std::memcmp(sHeader.e_ident, ELFMAG, SELFMAG) != 0 ||
        sHeader.e_ident[EI_CLASS] != ELFCLASS64 || sHeader.e_phentsize != sizeof(Elf64_Phdr))
    {
        return true;
    }
    for (tUInt32 nIndex = 0; nIndex < sHeader.e_phnum; ++nIndex)
    {
        Elf64_Phdr sSegment;
        oFile.seekg(static_cast<std::streamoff>(sHeader.e_phoff + nIndex * sizeof(sSegment)));
        // A program header that can't be read means that the file ends within its own table, so it
        // is cut short too.
        if (!oFile.read(reinterpret_cast<char*>(&sSegment), sizeof(sSegment)))
        {
            return false;
        }
        // Only the bytes taken from the file count, so p_filesz is used and not p_memsz, which may
        // be larger for zero-filled data. In a file of 1000 bytes, a segment at offset 800 with
        // 200 bytes ends exactly at 1000 and passes; with 300 bytes it would reach 1100 and is
        // refused.
        if (sSegment.p_type == PT_LOAD &&
            sSegment.p_offset + sSegment.p_filesz > static_cast<tUInt64>(nSize))
        {
            return false;
        }
    }
    return true;
}

} // namespace

// Takes the objects whose release would run code of this library out of the registry while that
// code is still mapped. It takes no lock itself: it is reached through UnloadPluginImpl, whose
// callers hold it. The records are collected first and released afterwards, because hooks and
// destructors may change the list.
tVoid detail::cRuntime::cRuntimePrivate::ReleaseObjectsOfLibrary(tVoid* i_pHandle,
                                                                  const tChar* i_strLabel)
{
    if (i_pHandle == nullptr)
    {
        return;
    }
    // Every bound plug-in exports its version entry point: it marks the file.
    const tVoid* pBase =
        library_base(vexo_util::cDynamicLinkage::GetSymbol(i_pHandle, "DAVA_GetVersion3"));
    // Without a base there is nothing to compare with, and a null base would match each object
    // whose vtable can't be resolved.
    if (pBase == nullptr)
    {
        return;
    }
    std::vector<tObjectInfo*> vecRecords;
    for (tObjectInfo& sRecord : m_lstObjects)
    {
        if (sRecord.pObject && runs_code_of(sRecord.pObject, pBase))
        {
            vecRecords.push_back(&sRecord);
        }
    }
    for (tObjectInfo* pRecord : vecRecords)
    {
        // Hooks and released objects may change the list meanwhile.
        if (!is_in_list(m_lstObjects, static_cast<const tObjectInfo*>(pRecord)))
        {
            continue;
        }
        // Keeps the object alive through the hooks and the erase. If this is the last reference,
        // the destructor runs at the end of this pass, still before the library goes.
        const object_ptr<IObject> pObject(pRecord->pObject);
        // A record already marked has had its hook call in UnregisterAllObjects, so it is only
        // erased here, without a second notice.
        if ((pRecord->ui32Flags & g_ui32ObjectRemoved) == 0)
        {
            tChar strName[g_szNameField];
            copy_name(strName, pRecord->strName);
            VEXO_RUNTIME_LOG(vexo_util::log::Warning,
                             "Releasing object \"%s\" of plugin \"%s\" that is being unloaded",
                             strName, i_strLabel);
            pRecord->ui32Flags |= g_ui32ObjectRemoved;
            CallRuntimeHooks(HOOK_ObjectUnregistered, 0, 0, strName, 0, pObject);
        }
        // Marked records have to go as well: each still holds a reference that would otherwise be
        // released after the library is gone.
        erase_from_list(m_lstObjects, static_cast<const tObjectInfo*>(pRecord));
    }
}

// Enters the runtime itself as a plug-in, so that it appears in GetPlugins like the loaded ones.
tVoid detail::cRuntime::cRuntimePrivate::AddRuntimePlugin()
{
    m_pRuntimePlugin = make_object_ptr<cPlugin>("runtime_module");
    if (m_pRuntimePlugin)
    {
        m_pRuntimePlugin->SetState(IPlugin::Initialized);
    }
    const vexo_util::cFilename strOwnModule = vexo_util::cFileSystem::GetOwnModuleFileName();
    tPluginInfo& sRecord = m_lstPlugins.emplace_back();
    copy_name(sRecord.strName, "runtime_module");
    copy_name(sRecord.strUrl, strOwnModule.GetPtr());
    sRecord.pPluginInfo = object_ptr<IPluginInfo>(
        make_object_ptr<hollow::cPluginInfo>(m_pRuntimePlugin.Get(), strOwnModule.GetPtr()));
    // The internal level keeps this record out of UnregisterAllPlugins unless that is called for
    // RL_Internal. The unmanaged flag then makes it skip the unloading, as there is no library
    // here to give back.
    sRecord.nRunLevel = IRuntime::RL_Internal;
    sRecord.ui32Flags = g_ui32PluginUnmanaged;
}

// Compares the text of the URLs without regard to case and resolves no paths. "a.vexoplugin" and
// "./a.vexoplugin" therefore count as different here; LoadPluginImpl catches such a pair by the
// library handle. Returns null when nothing matches.
detail::cRuntime::cRuntimePrivate::tPluginInfo*
detail::cRuntime::cRuntimePrivate::FindPluginByUrl(const tChar* i_strUrl)
{
    for (tPluginInfo& sRecord : m_lstPlugins)
    {
        if (is_same_name_no_case(sRecord.strUrl, i_strUrl))
        {
            return &sRecord;
        }
    }
    return nullptr;
}

// Undoes a load whose later steps failed and hands back the reason. If the unloading fails as
// well, its error is returned in place of the original one.
tResult detail::cRuntime::cRuntimePrivate::RefuseLoadedPlugin(
    const tResult& i_oFailure, const object_ptr<IPluginInfo>& i_pPluginInfo)
{
    // Copied first: the failure may be the plug-in's, and the plug-in goes.
    const tRuntimeResult oFailure(i_oFailure);
    const tResult oUnload = UnloadPluginImpl(i_pPluginInfo, 0);
    if (oUnload.IsFailed())
    {
        return kiwi::detail::annotate_result(oUnload, __FILE__, __LINE__, __func__, "");
    }
    return oFailure;
}

// Loads the library, asks the hooks, initializes the plug-in, registers its class factory and only
// then adds the record. The order matters for failures: until the record exists, undoing means
// just unloading, and the plug-in list needs no repair.
tResult detail::cRuntime::cRuntimePrivate::RegisterPlugin(const tChar* i_strUrl,
                                                           tInt8 i_nRunLevel,
                                                           iobject_ptr<IPluginInfo>& o_pPluginInfo,
                                                           tUInt32 i_ui32Flags)
{
    tLock oLock(m_oMutex);
    if (!m_bInitialized)
    {
        return ERR_INVALID_STATE;
    }
    if (i_strUrl == nullptr || *i_strUrl == '\0')
    {
        return VEXO_RUNTIME_ERROR(ERR_INVALID_ARG, "Could not load plugin: no file name given");
    }
    // A URL already in the list is refused, not counted a second time.
    if (FindPluginByUrl(i_strUrl) != nullptr)
    {
        return ERR_RESOURCE_IN_USE;
    }
    // Unmanaged records are never unloaded by the runtime, which doesn't fit a library that it is
    // about to load itself.
    if ((i_ui32Flags & g_ui32PluginUnmanaged) != 0)
    {
        return VEXO_RUNTIME_ERROR(ERR_INVALID_ARG,
                                  "If you want to register a plugin with unmanaged flag, then you "
                                  "must give a valid plugin reference !!!");
    }

    object_ptr<IPluginInfo> pLoaded;
    const tResult oLoad = LoadPluginImpl(i_strUrl, pLoaded, i_ui32Flags);
    if (oLoad.IsFailed())
    {
        return kiwi::detail::annotate_result(oLoad, __FILE__, __LINE__, __func__, "");
    }
    if (!pLoaded)
    {
        return ERR_POINTER;
    }

    // From here on the plug-in is bound: every refusal unloads it again, so
    // that no library stays loaded without a record.
    const tResult oHook = CallRuntimeHooks(HOOK_PluginLoaded, static_cast<tUInt32>(i_nRunLevel),
                                           i_ui32Flags, i_strUrl, 0, pLoaded);
    // This hook can veto the plug-in: its failure unloads the library before the plug-in has been
    // initialized.
    if (oHook.IsFailed())
    {
        return RefuseLoadedPlugin(oHook, pLoaded);
    }

    // Results of the plug-in are copied at once: one made in the plug-in
    // must not outlive it.
    IPlugin* pPlugin = pLoaded->GetPlugin();
    const tRuntimeResult oInitialize(pPlugin->SetState(IPlugin::Initialized));
    if (oInitialize.IsFailed())
    {
        return RefuseLoadedPlugin(oInitialize, pLoaded);
    }

    object_ptr<const IClassFactory> pFactory;
    const tRuntimeResult oFactory(pPlugin->GetClassFactory(pFactory));
    // A bare plug-in object has no factory: it just offers no classes.
    if (oFactory.IsFailed() && oFactory != ERR_NOT_SUPPORTED)
    {
        // The factory belongs to the plug-in, so this reference has to be released before the
        // library goes.
        pFactory.Reset();
        return RefuseLoadedPlugin(oFactory, pLoaded);
    }
    if (oFactory.IsOk() && pFactory)
    {
        const tResult oRegister = RegisterClassFactory(pFactory, g_ui32ClassFromPlugin);
        if (oRegister.IsFailed())
        {
            // The result is copied and the factory released, in that order, before the unloading,
            // because both may depend on plug-in code.
            const tRuntimeResult oFailure(oRegister);
            pFactory.Reset();
            return RefuseLoadedPlugin(oFailure, pLoaded);
        }
    }

    // The URL serves as the name too; only the runtime's own record has a name that differs from
    // its URL.
    tPluginInfo& sRecord = m_lstPlugins.emplace_back();
    copy_name(sRecord.strName, i_strUrl);
    copy_name(sRecord.strUrl, i_strUrl);
    sRecord.pPluginInfo = pLoaded;
    sRecord.nRunLevel = i_nRunLevel;
    sRecord.ui32Flags = i_ui32Flags;
    VEXO_RUNTIME_LOG(vexo_util::log::Dump, "Registered plugin \"%s\", plugins in registry: %d",
                     i_strUrl, static_cast<tInt32>(m_lstPlugins.size()));

    // Comes after the record is in place, so hooks can already find the plug-in. Unlike for
    // HOOK_PluginLoaded, the result is ignored.
    CallRuntimeHooks(HOOK_PluginRegistered, static_cast<tUInt32>(i_nRunLevel), i_ui32Flags,
                     i_strUrl, 0, pLoaded);
    // An out pointer that already holds an object is left as it is.
    if (o_pPluginInfo.Get() == nullptr)
    {
        o_pPluginInfo.Reset(pLoaded);
    }
    return ERR_NOERROR;
}

// Maps the library and binds it, and hands out an information object; the record is the caller's
// business. The working directory is that of the plug-in during the load and is set back before
// any plug-in entry point is called. On a failure after the mapping, the reference to the library
// is given back.
tResult detail::cRuntime::cRuntimePrivate::LoadPluginImpl(const tChar* i_strUrl,
                                                           object_ptr<IPluginInfo>& o_pPluginInfo,
                                                           tUInt32)
{
    const tPluginInfo* pKnown = FindPluginByUrl(i_strUrl);
    if (pKnown != nullptr)
    {
        o_pPluginInfo = pKnown->pPluginInfo;
        return ERR_NOERROR;
    }

    const vexo_util::cFilename strUrl(i_strUrl);
    const vexo_util::cFilename strDirectory = strUrl.GetPath();
    // Read before the switch, since it is needed twice: to resolve a relative URL and to switch
    // back.
    const vexo_util::cFilename strWorkingDirectory = vexo_util::cFileSystem::GetCurDirectory();
    tBool bSwitched = false;
    if (strDirectory.IsNotEmpty())
    {
        if (vexo_util::cFileSystem::SetCurDirectory(strDirectory).IsOk())
        {
            bSwitched = true;
        }
        else
        {
            VEXO_RUNTIME_LOG(vexo_util::log::Error,
                             "The working directory \"%s\" for loading Plugin \"%s\" could not be "
                             "set !",
                             strDirectory, i_strUrl);
        }
    }

    vexo_util::cFilename strFile(strUrl);
    strFile.MakeNativeSlashes();
    // Resolved against the saved directory, not the current one. With "plugins/a" the process is
    // already inside "plugins" here, and the loader would otherwise look for "plugins/plugins/a".
    strFile = strFile.CreateAbsolutePath(strWorkingDirectory);
    strFile.MakeNativeSlashes();
    VEXO_RUNTIME_LOG(vexo_util::log::Info, "Try to load \"%s\"", strFile);
    // The suffix is added only when the name as given doesn't exist: "a" becomes "a.vexoplugin",
    // while an existing "a" is loaded directly. Whether the longer name exists is left to the
    // loader to find out.
    if (!vexo_util::cFileSystem::Exists(strFile))
    {
        strFile = vexo_util::cFilename(strFile + ".vexoplugin");
    }

    // Checked before the loader touches the file, because a SIGBUS while mapping would end the
    // process and couldn't be turned into an error result.
    const tBool bWhole = elf_segments_inside_file(strFile.GetPtr());
    tVoid* pHandle = bWhole ? vexo_util::cDynamicLinkage::Load(strFile.GetPtr(), 0) : nullptr;
    // Taken at once, before anything else can ask the loader and clear it.
    const tChar* strLoaderError =
        pHandle != nullptr ? nullptr
                           : (bWhole ? ::dlerror() : " the file is shorter than its segments");
    // A later loader call may overwrite the text behind the pointer, so the messages use this
    // string. The pointer itself is from here on only tested for null.
    const vexo_util::cString strError(strLoaderError);

    // Done before the load result is examined, so that the failure returns below leave with the
    // directory set back as well. A failed reset is only logged and doesn't fail the load.
    if (bSwitched && vexo_util::cFileSystem::SetCurDirectory(strWorkingDirectory).IsFailed())
    {
        VEXO_RUNTIME_LOG(vexo_util::log::Error,
                         "The working directory \"%s\" after loading Plugin \"%s\" could not be "
                         "reset !",
                         strWorkingDirectory, i_strUrl);
    }

    if (pHandle == nullptr)
    {
        if (strLoaderError != nullptr)
        {
            VEXO_RUNTIME_LOG(vexo_util::log::Dump, "%s", strError);
            return VEXO_RUNTIME_ERROR(ERR_OPEN_FAILED, "Could not load plugin \"%s\",%s", i_strUrl,
                                      strError);
        }
        return VEXO_RUNTIME_ERROR(ERR_OPEN_FAILED, "Could not load plugin \"%s\", %s", i_strUrl,
                                  "error unknown");
    }

    // Loading a library that is already open gives the same handle again, so comparing handles
    // finds a plug-in that was registered under another spelling of its path or through a link.
    for (auto itRecord = m_lstPlugins.rbegin(); itRecord != m_lstPlugins.rend(); ++itRecord)
    {
        if (itRecord->pPluginInfo && itRecord->pPluginInfo->GetPlugin()->GetHandle() == pHandle)
        {
            // The same library under another name: only the new reference goes.
            vexo_util::cDynamicLinkage::Unload(pHandle);
            return VEXO_RUNTIME_ERROR(ERR_DEVICE_IN_USE,
                                      "The plugin located at \"%s\" is already loaded from \"%s\".",
                                      i_strUrl, itRecord->strUrl);
        }
    }

    IPlugin* pPlugin = nullptr;
    const tResult oBind = CallLoadModule(pHandle, pPlugin);
    if (oBind.IsFailed())
    {
        // Formatted before the library goes: the text may be the plug-in's.
        const tResult oFailure = VEXO_RUNTIME_ERROR(
            oBind, "Could not load plugin \"%s\". Error message: %s", i_strUrl, oBind.GetDescription());
        vexo_util::cDynamicLinkage::Unload(pHandle);
        return oFailure;
    }

    // Wraps the bare plug-in pointer for the callers. From here on UnloadPluginImpl can undo the
    // load through this object.
    o_pPluginInfo = object_ptr<IPluginInfo>(make_object_ptr<hollow::cPluginInfo>(pPlugin, i_strUrl));
    if (!o_pPluginInfo)
    {
        // Undone in reverse order: the unload entry point is code of the library, so it has to run
        // before the library is given back.
        CallUnloadModule(pHandle);
        vexo_util::cDynamicLinkage::Unload(pHandle);
        return ERR_MEMORY;
    }
    VEXO_RUNTIME_LOG(vexo_util::log::Info, "Loaded plugin: \"%s\" (Build Type: %s)", i_strUrl,
                     pPlugin->GetBuildType() == 0 ? "Release" : "Debug");
    return ERR_NOERROR;
}

// Checks the version before anything of the plug-in is started: the load entry point is called
// only once the numbers fit. It never gives the library back itself; on failure that is up to
// LoadPluginImpl.
tResult detail::cRuntime::cRuntimePrivate::CallLoadModule(tVoid* i_pHandle, IPlugin*& o_pPlugin)
{
    if (i_pHandle == nullptr)
    {
        return VEXO_RUNTIME_ERROR(ERR_POINTER, "No valid handle");
    }
    const tGetVersionFunc fnGetVersion = get_entry_point<tGetVersionFunc>(i_pHandle, "DAVA_GetVersion3");
    if (fnGetVersion == nullptr)
    {
        return VEXO_RUNTIME_ERROR(ERR_NOT_IMPL, g_strMissingEntryPoints);
    }
    tInt32 nMajor = 0;
    tInt32 nMinor = 0;
    tInt32 nPatch = 0;
    // The version is asked for by package name. The numbers count only when the call returns 0.
    if (fnGetVersion("vexo::dava", &nMajor, &nMinor, &nPatch) != 0)
    {
        return VEXO_RUNTIME_ERROR(ERR_INVALID_VERSION, g_strMissingVersion);
    }
    if (nMajor != g_nRequiredMajor)
    {
        return VEXO_RUNTIME_ERROR(ERR_INVALID_VERSION,
                                  "Invalid vexo::dava major version %d (this VEXO version requires "
                                  "vexo::dava major version %d)",
                                  nMajor, g_nRequiredMajor);
    }
    // Version 3.0 gets a message of its own that names the minimum, while the next check names the
    // maximum.
    if (nMinor == 0)
    {
        return VEXO_RUNTIME_ERROR(ERR_INVALID_VERSION,
                                  "Incompatible vexo::dava minor version %d.%d (this VEXO version "
                                  "requires at least vexo::dava 3.1)",
                                  nMajor, nMinor);
    }
    // Unsigned, so that a negative minor is refused here too.
    if (static_cast<tUInt32>(nMinor) > static_cast<tUInt32>(g_nRequiredMinor))
    {
        return VEXO_RUNTIME_ERROR(ERR_INVALID_VERSION,
                                  "Incompatible vexo::dava minor version %d.%d (this VEXO version "
                                  "can handle maximum vexo::dava %d.%d)",
                                  nMajor, nMinor, g_nRequiredMajor, g_nRequiredMinor);
    }
    const tLoadPluginFunc fnLoad = get_entry_point<tLoadPluginFunc>(i_pHandle, "DAVA_LoadPlugin3");
    if (fnLoad == nullptr)
    {
        // The entry points of earlier generations tell a plug-in that is too old from a library
        // that is no complete plug-in, which gets the other error.
        if (vexo_util::cDynamicLinkage::GetSymbol(i_pHandle, "DAVA_LoadPlugin") != nullptr ||
            vexo_util::cDynamicLinkage::GetSymbol(i_pHandle, "DAVA_LoadPlugin2") != nullptr)
        {
            return VEXO_RUNTIME_ERROR(ERR_INVALID_VERSION,
                                      "Incompatible vexo::dava version %d.%d(this VEXO version "
                                      "requires at least vexo::dava 3.1)",
                                      nMajor, nMinor);
        }
        return VEXO_RUNTIME_ERROR(ERR_NOT_IMPL, g_strMissingVersion);
    }

    IObject* pObject = nullptr;
    // The handle is passed in because LoadPluginImpl later compares GetHandle() of the loaded
    // plug-ins with the loader's handle to spot duplicates, and UnloadPluginImpl unloads by it.
    const tInt32 nLoad =
        fnLoad(_p, g_nRequiredMajor, g_nRequiredMinor, 0, &pObject, i_pHandle);
    if (nLoad != 0)
    {
        return VEXO_RUNTIME_ERROR(nLoad, "An unexpected error occured, please see the error code "
                                         "for more hints");
    }
    IPlugin* pPlugin = dava_cast<IPlugin*>(pObject);
    if (pPlugin == nullptr)
    {
        // The plug-in was bound: let it drop its state before it goes.
        CallUnloadModule(i_pHandle);
        return VEXO_RUNTIME_ERROR(ERR_INVALID_VERSION, "Can not find IPlugin interface '%s' within plugin",
                                  get_iid<IPlugin>());
    }
    // Set only on success. The pointer is not counted: it stays usable until the unload entry
    // point has run.
    o_pPlugin = pPlugin;
    return ERR_NOERROR;
}

// Calls the plug-in's unload entry point but leaves the library mapped. Errors are told apart:
// ERR_POINTER for a null handle, ERR_NOT_IMPL for a missing entry point, otherwise the plug-in's
// own code.
tResult detail::cRuntime::cRuntimePrivate::CallUnloadModule(tVoid* i_pHandle)
{
    if (i_pHandle == nullptr)
    {
        return ERR_POINTER;
    }
    const tUnloadPluginFunc fnUnload =
        get_entry_point<tUnloadPluginFunc>(i_pHandle, "DAVA_UnloadPlugin3");
    if (fnUnload == nullptr)
    {
        return ERR_NOT_IMPL;
    }
    const tInt32 nUnload = fnUnload();
    if (nUnload != 0)
    {
        return tResult(nUnload);
    }
    return ERR_NOERROR;
}

// Takes a bound plug-in down in a fixed order: registered objects, state, entry point, information
// object, library. Each step needs what the later ones take away. The information object has to
// refer to a live plug-in, and the caller holds the lock.
tResult detail::cRuntime::cRuntimePrivate::UnloadPluginImpl(
    const object_ptr<IPluginInfo>& i_pPluginInfo, tUInt32)
{
    IPlugin* pPlugin = i_pPluginInfo->GetPlugin();
    VEXO_RUNTIME_LOG(vexo_util::log::Info, "Unloading plugin: \"%s\"", pPlugin->GetLabel());
    // Read now, because the plug-in object can no longer be asked after CallUnloadModule.
    tVoid* pHandle = pPlugin->GetHandle();
    // Objects of the plug-in's classes would otherwise be released later by
    // code that is gone with the library.
    ReleaseObjectsOfLibrary(pHandle, pPlugin->GetLabel());
    // UnregisterPlugin and UnregisterAllPlugins have already set this state; the call matters for
    // RefuseLoadedPlugin, which comes here directly. The result is not looked at.
    pPlugin->SetState(IPlugin::Deinitialized);
    const tResult oUnload = CallUnloadModule(pHandle);
    // When the entry point fails, the information object stays bound and the library stays mapped,
    // because the plug-in object may still be in use.
    if (oUnload.IsFailed())
    {
        return kiwi::detail::annotate_result(oUnload, __FILE__, __LINE__, __func__, "");
    }
    // The plug-in object went with the unload entry point.
    forget_plugin(i_pPluginInfo);
    // With the flag off, the plug-in is unbound all the same, but its code stays mapped.
    if (m_bUnloadLibraries)
    {
        vexo_util::cDynamicLinkage::Unload(pHandle);
    }
    return ERR_NOERROR;
}

// Finds the record of a plug-in, tells the hooks, takes back its classes, deinitializes it and
// then unloads it. An empty information object and a plug-in that isn't registered both count as
// success.
tResult detail::cRuntime::cRuntimePrivate::UnregisterPlugin(
    const iobject_ptr<IPluginInfo>& i_pPluginInfo, tUInt32 i_ui32Flags)
{
    tLock oLock(m_oMutex);
    // An information object without a live plug-in names no record.
    if (i_pPluginInfo.Get() == nullptr || !i_pPluginInfo->IsValid())
    {
        return ERR_NOERROR;
    }
    const IPlugin* pWanted = i_pPluginInfo->GetPlugin();
    tPluginInfo* pRecord = nullptr;
    for (tPluginInfo& sRecord : m_lstPlugins)
    {
        // Compares the plug-in objects and not the information objects, so another information
        // object for the same plug-in finds the record too.
        if (sRecord.pPluginInfo && sRecord.pPluginInfo->IsValid() &&
            sRecord.pPluginInfo->GetPlugin() == pWanted)
        {
            pRecord = &sRecord;
            break;
        }
    }
    if (pRecord == nullptr)
    {
        return ERR_NOERROR;
    }

    // Hooks may change the list: the record is looked for again afterwards.
    const object_ptr<IPluginInfo> pInfo(pRecord->pPluginInfo);
    CallRuntimeHooks(HOOK_PluginUnregistering, 0, i_ui32Flags, nullptr, 0, pInfo);
    // A hook may have unregistered this very plug-in. Then the work is done, and the plug-in
    // pointer must no longer be used.
    if (!is_in_list(m_lstPlugins, pRecord) || !pInfo->IsValid())
    {
        return ERR_NOERROR;
    }

    IPlugin* pPlugin = pInfo->GetPlugin();
    {
        // The inner block releases the factory reference before the plug-in is deinitialized and
        // its library goes.
        object_ptr<const IClassFactory> pFactory;
        if (pPlugin->GetClassFactory(pFactory).IsOk() && pFactory)
        {
            UnregisterClassFactory(pFactory);
        }
    }
    const tRuntimeResult oDeinitialize(pPlugin->SetState(IPlugin::Deinitialized));
    // Only ERR_CANCELED stops the call; the record then stays in the list and the library stays
    // loaded. After another error the unloading goes on.
    if (oDeinitialize == ERR_CANCELED)
    {
        return oDeinitialize;
    }

    // Copied first: unloading runs hooks and destructors that may change the
    // list, so the record is looked for again before it is erased.
    tChar strUrl[g_szNameField];
    copy_name(strUrl, pRecord->strUrl);
    UnloadPluginImpl(pInfo, i_ui32Flags);
    if (is_in_list(m_lstPlugins, pRecord))
    {
        erase_from_list(m_lstPlugins, static_cast<const tPluginInfo*>(pRecord));
    }
    VEXO_RUNTIME_LOG(vexo_util::log::Dump, "Unregistered plugin \"%s\", plugins in registry: %d",
                     strUrl, static_cast<tInt32>(m_lstPlugins.size()));
    return ERR_NOERROR;
}

// Collects the matching records, takes them down from last to first and then sweeps the list. A
// single plug-in that cancels doesn't stop the others.
tResult detail::cRuntime::cRuntimePrivate::UnregisterAllPlugins(tInt8 i_nRunLevel, tUInt32 i_ui32Flags)
{
    tLock oLock(m_oMutex);
    // RL_Internal selects everything, the runtime's own record included.
    const tBool bAll = i_nRunLevel == IRuntime::RL_Internal;
    std::vector<tPluginInfo*> vecSelected;
    for (tPluginInfo& sRecord : m_lstPlugins)
    {
        // For a level of 2, records with level 2 or 3 are taken and those with level 1 stay.
        // Internal records are left out of such a call whatever their number is.
        if (sRecord.pPluginInfo && sRecord.pPluginInfo->IsValid() &&
            (bAll || (sRecord.nRunLevel >= i_nRunLevel && sRecord.nRunLevel != IRuntime::RL_Internal)))
        {
            vecSelected.push_back(&sRecord);
        }
    }

    tBool bCanceled = false;
    // In reverse order of registration, so that a plug-in goes before those that were there when
    // it was registered.
    for (auto itSelected = vecSelected.rbegin(); itSelected != vecSelected.rend(); ++itSelected)
    {
        tPluginInfo* pRecord = *itSelected;
        // Hooks may have taken the record out meanwhile.
        if (!is_in_list(m_lstPlugins, static_cast<const tPluginInfo*>(pRecord)))
        {
            continue;
        }
        const object_ptr<IPluginInfo> pInfo(pRecord->pPluginInfo);
        // Copied before the hooks run, as they may erase the record.
        const tUInt32 ui32RecordFlags = pRecord->ui32Flags;
        CallRuntimeHooks(HOOK_PluginUnregistering, 0, ui32RecordFlags, nullptr, 0, pInfo);
        if (!is_in_list(m_lstPlugins, static_cast<const tPluginInfo*>(pRecord)) ||
            !pInfo->IsValid())
        {
            continue;
        }
        IPlugin* pPlugin = pInfo->GetPlugin();
        {
            object_ptr<const IClassFactory> pFactory;
            if (pPlugin->GetClassFactory(pFactory).IsOk() && pFactory)
            {
                UnregisterClassFactory(pFactory);
            }
        }
        // A cancel is only remembered for the return value; unlike in UnregisterPlugin, the
        // plug-in is unloaded nevertheless.
        if (pPlugin->SetState(IPlugin::Deinitialized) == ERR_CANCELED)
        {
            bCanceled = true;
        }
        if ((ui32RecordFlags & g_ui32PluginUnmanaged) == 0)
        {
            UnloadPluginImpl(pInfo, i_ui32Flags);
        }
        // An unmanaged plug-in still has a valid information object, and so does one whose unload
        // entry point failed. Without this mark the sweep below would keep their records.
        pRecord->ui32Flags |= g_ui32PluginUnloaded;
    }

    for (auto itRecord = m_lstPlugins.begin(); itRecord != m_lstPlugins.end();)
    {
        if (!itRecord->pPluginInfo || !itRecord->pPluginInfo->IsValid() ||
            (itRecord->ui32Flags & g_ui32PluginUnloaded) != 0)
        {
            // erase returns the next position, so the iterator moves on only in the other branch.
            itRecord = m_lstPlugins.erase(itRecord);
        }
        else
        {
            ++itRecord;
        }
    }
    // Also drops what the sweep kept, such as records that hooks added during the loop.
    if (bAll)
    {
        m_lstPlugins.clear();
    }
    return bCanceled ? tResult(ERR_CANCELED) : tResult(ERR_NOERROR);
}

// Lists the plug-ins in registration order, the runtime's own record among them. Before
// initialization the enumeration is left untouched.
tResult detail::cRuntime::cRuntimePrivate::GetPlugins(iobject_enum<const IPluginInfo>& o_oPlugins) const
{
    tLock oLock(m_oMutex);
    if (!m_bInitialized)
    {
        return ERR_INVALID_STATE;
    }
    for (const tPluginInfo& sRecord : m_lstPlugins)
    {
        o_oPlugins.PushObject(object_ptr<const IPluginInfo>(sRecord.pPluginInfo));
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace dava
} // namespace vexo
