// A described type of chosen name, size and alignment, standing in for a
// DDL data type in the tests and benchmarks.
#ifndef VEXOMEDIADESCRIPTION_TEST_SUPPORT_PLAIN_TYPE_H
#define VEXOMEDIADESCRIPTION_TEST_SUPPORT_PLAIN_TYPE_H

#include <vexomediadescription/type_reflection.h>

#include <memory>
#include <string>
#include <utility>

namespace vexo_mediadescription_test
{

class cPlainType : public vexo::mediadescription::flash::cType
{
public:
    cPlainType(std::string strName, tSize nSize, tSize nAlignment)
        : m_strName(std::move(strName)), m_nSize(nSize), m_nAlignment(nAlignment)
    {
    }

    std::string GetName() const override { return m_strName; }
    tSize GetSize() const override { return m_nSize; }
    tSize GetAlignment() const override { return m_nAlignment; }

private:
    std::string m_strName;
    tSize m_nSize;
    tSize m_nAlignment;
};

inline std::shared_ptr<const vexo::mediadescription::flash::cType> plain(const char* strName, tSize nSize,
                                                                         tSize nAlignment)
{
    return std::make_shared<cPlainType>(strName, nSize, nAlignment);
}

} // namespace vexo_mediadescription_test

#endif // VEXOMEDIADESCRIPTION_TEST_SUPPORT_PLAIN_TYPE_H
