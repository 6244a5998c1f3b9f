// Forward declarations of the property subsystem (the property engine, the inspector and its
// small editors), so that headers elsewhere can name these classes without including them.
#pragma once

namespace ombrix {

// PropUni: the property engine
class ECompEditError;
class TEProperty;
class TComponentProperties;
struct TPropertyEdit;
struct TFilteredProp;

// PEdit: the object inspector and the component that embeds it
class TFrmProperties;
class TPropertiesComponent;

}  // namespace ombrix
