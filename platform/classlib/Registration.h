#pragma once
// Registers every class the form reader may create by name.
void RegisterStandardClasses();
