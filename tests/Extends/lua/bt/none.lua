-- No update: the task answers status 0.
return {}
