// propaccess.h — reading and writing published properties by name or index, as text.
//
// Any TPersistent is read and written here through its class's property list (classinfo.h): the
// text form of each kind, the reading of a text back into a property, and in-memory handles that
// stand for object references in texts. Names match ignoring the case of a–z only. Number texts use
// the user's decimal separator (sys::DecimalSeparator()) and are read back with either separator.
//
// Object references travel in texts as handles: small decimal numbers given out by a registry of
// live objects, valid for one run; a handle that names no live object reads as nil. A text never
// becomes a code reference: method properties have no text form and are never set from text.
#pragma once

#include <cstdint>
#include <string>

#include "framework/classinfo.h"

namespace dozizi::framework {

// Number of published properties of obj's class (0 for nil).
int GetPropCount(const TPersistent* obj);
// Name of property i; empty when i is outside the list.
std::string GetPropName(const TPersistent* obj, int i);
// Index of the property named name (case of a–z ignored), −1 when none.
int GetPropIndex(const TPersistent* obj, const std::string& name);
// Kind of property i; tkUnknown outside the list.
TTypeKind GetPropKindByIndex(const TPersistent* obj, int i);

// Text of property i (empty for nil or outside the list): integers in decimal, characters as
// themselves, enumerations by identifier ("False"/"True"), sets as their bit pattern, floats with
// 15 significant digits and the user's decimal separator, strings as they are, object references as
// handles ("0" for none), methods and other kinds empty. A failing getter gives "Err Ord Value"
// (ordinal kinds) or "Err Value".
std::string GetPropTextByIndex(TPersistent* obj, int i);
std::string GetPropTextByName(TPersistent* obj, const std::string& name);
// The same for a property of obj's class found already.
std::string GetPropText(TPersistent& obj, const TPropInfo& p);

// Sets property i from text (nothing for nil, outside the list or without a setter). An exception of
// the setter is shown as "Error filling property <name> by string <text>".
void SetPropTextByIndex(TPersistent* obj, int i, const std::string& text);
// The same for a property of obj's class found already.
void SetPropText(TPersistent& obj, const TPropInfo& p, const std::string& text);
// False when no property has that name; else sets it and answers true (also when the text does not fit).
bool SetPropTextByName(TPersistent* obj, const std::string& name, const std::string& text);

// The object referenced by the class-typed property name; nil when there is none, it is not
// class-typed or it cannot be read.
TPersistent* GetPropObjectByName(TPersistent* obj, const std::string& name);
// Stores value in the class-typed property name; false when there is none, it has no setter or it is
// not class-typed.
bool SetPropObjectByName(TPersistent* obj, const std::string& name, TPersistent* value);

// The handle of obj (0 for nil), given out on first request and valid while obj lives.
std::int64_t ObjectHandle(TPersistent* obj);
// The live object with that handle; nil for 0 or an unknown handle.
TPersistent* HandleObject(std::int64_t handle);

// Float text with up to 15 significant digits and the user's decimal separator (fixed notation for
// magnitudes from 0.00001 below 10^15, else scientific "1.5E-7"). Trailing zeros dropped.
std::string FloatToText(double value);

}  // namespace dozizi::framework
