/*
 * Keeps an object alive by a count inside it and deletes it when the last reference is given up.
 * SharedPointer adds a reference when it copies and drops its own when it dies, while a move
 * passes the reference on without touching the count.
 */
#pragma once

#include "ui/lib/vstguifwd.h"

#include <utility>

namespace VSTGUI {

// reference counted; a new object carries one reference
class CBaseObject
{
public:
	CBaseObject () = default;
	CBaseObject (const CBaseObject&) = delete;
	CBaseObject& operator= (const CBaseObject&) = delete;
	virtual ~CBaseObject () = default;

	void remember () { ++nbReference; }
	void forget ()
	{
		if (--nbReference == 0)
		{
			// Runs while the object is still whole, so an override in a derived class is reached;
			// in the base destructor it would not be.
			beforeDelete ();
			delete this;
		}
	}
	int32 getNbReference () const { return nbReference; }

	// called once, just before the object is deleted
	virtual void beforeDelete () {}

private:
	int32 nbReference {1};
};

template <class T>
class SharedPointer
{
public:
	SharedPointer () = default;
	// Pass false to take over a reference the caller already holds.
	SharedPointer (T* p, bool remember = true) : ptr (p)
	{
		if (ptr && remember)
			ptr->remember ();
	}
	SharedPointer (const SharedPointer& o) : SharedPointer (o.ptr) {}
	SharedPointer (SharedPointer&& o) noexcept : ptr (std::exchange (o.ptr, nullptr)) {}
	~SharedPointer ()
	{
		if (ptr)
			ptr->forget ();
	}
	SharedPointer& operator= (const SharedPointer& o) { return *this = SharedPointer (o); }
	SharedPointer& operator= (SharedPointer&& o) noexcept
	{
		// The old object leaves with o and is released when o dies or is assigned again.
		std::swap (ptr, o.ptr);
		return *this;
	}
	SharedPointer& operator= (std::nullptr_t)
	{
		SharedPointer ().swap (*this);
		return *this;
	}

	T* get () const { return ptr; }
	T* operator->() const { return ptr; }
	T& operator* () const { return *ptr; }
	explicit operator bool () const { return ptr != nullptr; }
	operator T* () const { return ptr; }
	void swap (SharedPointer& o) noexcept { std::swap (ptr, o.ptr); }

private:
	T* ptr {nullptr};
};

// takes over the reference that construction gave
template <class T, class... Args>
SharedPointer<T> makeOwned (Args&&... args)
{
	// A new object starts at count 1. Adding another reference here would make it 2, and the
	// object would outlive its last pointer.
	return SharedPointer<T> (new T (std::forward<Args> (args)...), false);
}

} // namespace VSTGUI
