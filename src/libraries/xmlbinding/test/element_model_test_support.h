// What the tests of the element models share: a model over its own empty
// element, and the check of a located error result.
#ifndef VEXOXMLBINDING_TEST_ELEMENT_MODEL_TEST_SUPPORT_H
#define VEXOXMLBINDING_TEST_ELEMENT_MODEL_TEST_SUPPORT_H

#include <vexoxmlbinding.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace test
{

typedef std::function<std::shared_ptr<IModel>(std::shared_ptr<tVoid>&)> tModelMaker;

/// A TModel over a new element from @p fnEmpty, which @p pHolder keeps.
template <typename TModel, typename TElement>
tModelMaker Maker(TElement (*fnEmpty)())
{
    return [fnEmpty](std::shared_ptr<tVoid>& pHolder) -> std::shared_ptr<IModel>
    {
        auto pElement = std::make_shared<TElement>(fnEmpty());
        pHolder = pElement;
        return std::make_shared<TModel>(pElement.get());
    };
}

/// Code, description, and the place: the model's source and the operation.
inline tVoid ExpectError(const tResult& oResult, const tResult& oCode, const char* strDescription,
                         const char* strSource, const char* strFunction)
{
    EXPECT_EQ(oResult.GetErrorCode().value, oCode.GetErrorCode().value);
    EXPECT_STREQ(oResult.GetDescription(), strDescription);
    EXPECT_NE(std::string(oResult.GetFile()).find(strSource), std::string::npos)
        << oResult.GetFile();
    EXPECT_STREQ(oResult.GetFunction(), strFunction);
}

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_TEST_ELEMENT_MODEL_TEST_SUPPORT_H
