// What the fuzz targets of the configuration files (system, editor
// settings, session, remote-connection, layout, property) share: arbitrary
// bytes read through the binding's stream overload into a document and a
// model tree over it, and through the repository from a file (file version
// check included); every tree is walked, edited and saved. Bad input must
// give an error, never a crash.
#ifndef VEXOXMLBINDING_FUZZ_CONFIG_FUZZ_SUPPORT_H
#define VEXOXMLBINDING_FUZZ_CONFIG_FUZZ_SUPPORT_H

#include "model_walk.h"

#include <vexoxmlbinding.h>

#include <cstdint>
#include <cstdio>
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
