// What the fuzz targets of the configuration files (system, editor
// settings, session, remote-connection, layout, property) share: arbitrary
// bytes read through the binding's stream overload into a document and a
// model tree over it, and through the repository from a file (file version
// check included); every tree is walked, edited and saved. Bad input must
// give an error, never a crash. WriteBack writes every numbered property
// of a tree back with what it reads, which must leave the document as it
// was.
#ifndef VEXOXMLBINDING_FUZZ_CONFIG_FUZZ_SUPPORT_H
#define VEXOXMLBINDING_FUZZ_CONFIG_FUZZ_SUPPORT_H

#include "model_walk.h"

#include <vexoxmlbinding.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace vexo
{
namespace model
{
namespace fuzz
{

/// The depth to which the trees are walked.
constexpr std::size_t g_nWalkDepth = 10;

/// Swaps the first and last entry of @p pList, creates one, copies the
/// first, and removes the first (walking it once it is out).
template <typename I>
tVoid EditList(const std::shared_ptr<ant::IEventObjectList<I>>& pList)
{
    if (pList->Count() >= 2)
    {
        pList->Swap(pList->Get(0), pList->Get(pList->Count() - 1));
    }
    pList->Create();
    pList->Add(pList->Get(0));
    std::shared_ptr<I> pFirst = pList->Get(0);
    if (pFirst)
    {
        pList->Remove(pFirst);
        Walk(*pFirst, 0, g_nWalkDepth);
    }
}

/// Every numbered property of @p oModel and of its children down to the
/// walk depth, read and written back once with the value read.
inline tVoid WriteBack(IModel& oModel, std::size_t nDepth = 0)
{
    for (tUInt32 ui32Index = 0; ui32Index < oModel.CountProperties(); ++ui32Index)
    {
        vexo_util::cVariant oValue;
        if (!oModel.GetProperty(ui32Index, oValue).IsFailed())
        {
            oModel.SetProperty(ui32Index, oValue);
        }
    }
    if (nDepth > g_nWalkDepth)
    {
        return;
    }
    oModel.ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            WriteBack(*pChild, nDepth + 1);
            return tResult();
        },
        false);
}

/// WriteBack over the root model @p oRoot of a document of TRoot; the
/// document must be written as before (both texts given to @p fnSame,
/// which may allow what the numbered view cannot tell apart), or the
/// numbered properties lost or changed a value.
template <typename TRoot>
tVoid WriteBackKeepsTheDocument(
    IModel& oRoot, const std::function<tVoid(std::ostream&, const TRoot&)>& fnWrite,
    const std::function<tBool(const std::string&, const std::string&)>& fnSame =
        [](const std::string& strBefore, const std::string& strAfter) { return strBefore == strAfter; })
{
    const TRoot* pDocument = static_cast<const TRoot*>(oRoot.GetData());
    if (pDocument == nullptr)
    {
        return;
    }
    std::ostringstream oBefore;
    fnWrite(oBefore, *pDocument);
    WriteBack(oRoot);
    std::ostringstream oAfter;
    fnWrite(oAfter, *pDocument);
    if (!fnSame(oBefore.str(), oAfter.str()))
    {
        std::fprintf(stderr, "writing the numbered properties back changed the document:\n%s\n%s\n",
                     oBefore.str().c_str(), oAfter.str().c_str());
        std::abort();
    }
}

/// The root model TModel over a document of TRoot parsed by @p fnParse,
/// walked, edited by @p fnEdit, then the document written by @p fnWrite.
template <typename TModel, typename TRoot>
tVoid ThroughTheBinding(const std::string& strText,
                        const std::function<std::unique_ptr<TRoot>(std::istream&)>& fnParse,
                        const std::function<tVoid(TModel&)>& fnEdit,
                        const std::function<tVoid(std::ostream&, const TRoot&)>& fnWrite)
{
    std::unique_ptr<TRoot> pDocument;
    try
    {
        std::istringstream oInput(strText);
        pDocument = fnParse(oInput);
    }
    catch (const ::xsd::cxx::tree::exception<char>&)
    {
        return;
    }
    {
        auto pRoot = std::make_shared<TModel>(pDocument.get());
        Walk(*pRoot, 0, g_nWalkDepth);
        fnEdit(*pRoot);
        Walk(*pRoot, 0, g_nWalkDepth);
    }
    std::ostringstream oOutput;
    fnWrite(oOutput, *pDocument);
}

/// The bytes as a file loaded into TRepository, its root I walked to
/// @p nWalkDepth, edited by @p fnEdit, saved and reloaded.
template <typename TRepository, typename I>
tVoid ThroughTheRepository(const std::uint8_t* pData, std::size_t szSize, const char* strSuffix,
                           const std::function<tVoid(I&)>& fnEdit,
                           std::size_t nWalkDepth = g_nWalkDepth)
{
    const std::string strInput = "/tmp/vexoxmlbinding_fuzz_" + std::to_string(::getpid()) + strSuffix;
    const std::string strOutput = strInput + ".saved";
    if (!WriteInput(strInput, pData, szSize))
    {
        return;
    }
    auto pRepository = std::make_shared<TRepository>();
    if (!pRepository->Load(strInput, true).IsFailed())
    {
        const auto pRoot = std::dynamic_pointer_cast<I>(pRepository->GetModel());
        if (pRoot)
        {
            Walk(*pRoot, 0, nWalkDepth);
            fnEdit(*pRoot);
        }
        pRepository->Save(strOutput);
        pRepository->Reload();
    }
    std::remove(strInput.c_str());
    std::remove(strOutput.c_str());
}

} // namespace fuzz
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_FUZZ_CONFIG_FUZZ_SUPPORT_H
