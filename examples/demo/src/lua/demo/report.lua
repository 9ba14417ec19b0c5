-- One aligned line per thing the demo found, on the engine log.
local report = {}

function report.line(what, value)
  AppFramework.Util.Log(string.format("demo: %-30s %s", what, tostring(value)))
end

return report
