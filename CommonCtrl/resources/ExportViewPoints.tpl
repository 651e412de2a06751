<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>ViewPoints</title>
<style>
body { font-family: sans-serif; margin: 24px; }
h2 { font-size: 16px; margin: 24px 0 8px 0; }
img { border: 1px solid #aaa; }
</style>
</head>
<body>
{{#LOOP_VIEW_POINTS}}
<div class="viewpoint">
<h2>{{NAME:h}}</h2>
<img src="{{IMG_URL:h}}" width="{{WIDTH}}" height="{{HEIGHT}}" alt="{{NAME:h}}">
</div>
{{/LOOP_VIEW_POINTS}}
</body>
</html>
