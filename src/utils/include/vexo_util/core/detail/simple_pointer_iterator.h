// Iterator of the string type. Included by <vexo_util/core/string.h>.
#ifndef VEXO_UTIL_CORE_DETAIL_SIMPLE_POINTER_ITERATOR_H
#define VEXO_UTIL_CORE_DETAIL_SIMPLE_POINTER_ITERATOR_H

#include <vexo_util/core/types.h>

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace vexo_util
{

/// Random-access iterator over the characters of a string.
template <typename _T>
class simple_pointer_iterator
{
public:
    typedef std::random_access_iterator_tag iterator_category;
    typedef typename std::remove_const<_T>::type value_type;
    typedef std::ptrdiff_t difference_type;
    typedef _T* pointer;
    typedef _T& reference;

    simple_pointer_iterator() : m_pData(nullptr)
    {
    }

    explicit simple_pointer_iterator(_T* pData) : m_pData(pData)
    {
    }

    reference operator*() const
    {
        return *m_pData;
    }

    pointer operator->() const
    {
        return m_pData;
    }

    reference operator[](difference_type nOffset) const
    {
        return m_pData[nOffset];
    }

    simple_pointer_iterator& operator++()
    {
        ++m_pData;
        return *this;
    }

    simple_pointer_iterator operator++(int)
    {
        simple_pointer_iterator oOld(*this);
        ++m_pData;
        return oOld;
    }

    simple_pointer_iterator& operator--()
    {
        --m_pData;
        return *this;
    }

    simple_pointer_iterator operator--(int)
    {
        simple_pointer_iterator oOld(*this);
        --m_pData;
        return oOld;
    }

    simple_pointer_iterator& operator+=(difference_type nOffset)
    {
        m_pData += nOffset;
        return *this;
    }

    simple_pointer_iterator& operator-=(difference_type nOffset)
    {
        m_pData -= nOffset;
        return *this;
    }

    simple_pointer_iterator operator+(difference_type nOffset) const
    {
        return simple_pointer_iterator(m_pData + nOffset);
    }

    simple_pointer_iterator operator-(difference_type nOffset) const
    {
        return simple_pointer_iterator(m_pData - nOffset);
    }

    difference_type operator-(const simple_pointer_iterator& oOther) const
    {
        return m_pData - oOther.m_pData;
    }

    tBool operator==(const simple_pointer_iterator& oOther) const
    {
        return m_pData == oOther.m_pData;
    }

    tBool operator!=(const simple_pointer_iterator& oOther) const
    {
        return m_pData != oOther.m_pData;
    }

    tBool operator<(const simple_pointer_iterator& oOther) const
    {
        return m_pData < oOther.m_pData;
    }

    tBool operator>(const simple_pointer_iterator& oOther) const
    {
        return m_pData > oOther.m_pData;
    }

    tBool operator<=(const simple_pointer_iterator& oOther) const
    {
        return m_pData <= oOther.m_pData;
    }

    tBool operator>=(const simple_pointer_iterator& oOther) const
    {
        return m_pData >= oOther.m_pData;
    }

private:
    _T* m_pData;
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_DETAIL_SIMPLE_POINTER_ITERATOR_H
