#pragma once

// The base of the options that a render strategy's renderers receive through
// CDrawingOptions::renderOptions; each strategy derives what it needs.
class CRenderStrategyOptions
{
public:
    virtual ~CRenderStrategyOptions() = default;
};
