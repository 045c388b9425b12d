// SPDX-License-Identifier: MIT
// The typed form of the touchable widgets' handler setters. Each
// KOVA_<Type>SetHandler takes the untyped void* of the original interface
// and, beside it, a KOVA_HANDLER_t<ARG>, which a function of exactly the
// widget's callback type, void (*)(ARG), converts to: a function of another
// type matches neither form and does not compile, while a void*, nullptr,
// NULL or 0 still takes the untyped form (a plain conversion wins over the
// conversion to this record).
#ifndef KOVA_HANDLER_H
#define KOVA_HANDLER_H

template <typename ARG>
struct KOVA_HANDLER_t {
  void (*fkt_ptr)(ARG);
  KOVA_HANDLER_t(void (*fkt)(ARG)) : fkt_ptr(fkt) {}  // implicit on purpose: the typed call site
  void* Untyped(void) const { return reinterpret_cast<void*>(fkt_ptr); }
};

#endif
