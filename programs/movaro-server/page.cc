#include "programs/movaro-server/page.h"

namespace movaro::server {

// The texts are Simplified Chinese, as everything else that the programs' users read. The
// results are put into the table as text, never as HTML, so that no number can inject markup.
const char kPage[] = R"page(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>号码归属地查询</title>
<style>
body { font-family: sans-serif; margin: 2em auto; max-width: 60em; padding: 0 1em; }
textarea { width: 100%; box-sizing: border-box; font-family: monospace; font-size: 1.1em; }
button { margin: 0.5em 0; font-size: 1.1em; padding: 0.2em 1.5em; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid #bbb; padding: 0.25em 0.5em; text-align: left; }
th { background: #eee; }
td.none { color: #999; }
#message { color: #b00; }
</style>
</head>
<body>
<h1>号码归属地查询</h1>
<form id="form">
<label for="numbers">手机号码（每行一个，可粘贴一列）：</label>
<textarea id="numbers" rows="6" autofocus></textarea>
<button id="lookup" type="submit">查询</button>
</form>
<p id="message" role="alert"></p>
<table id="results" hidden>
<thead><tr><th>号码</th><th>区号</th><th>所属省</th><th>所属市</th><th>类别</th><th>运营商</th></tr></thead>
<tbody></tbody>
</table>
<script>
"use strict";
const form = document.getElementById("form");
const numbers = document.getElementById("numbers");
const message = document.getElementById("message");
const table = document.getElementById("results");
const body = table.querySelector("tbody");

function cell(row, text, none) {
  const td = row.insertCell();
  td.textContent = text;
  if (none) td.className = "none";
}

async function lookUp() {
  message.textContent = "";
  const text = numbers.value.split(/\r\n|\r|\n/).filter((line) => line.trim() !== "").join("\n");
  if (text === "") return;
  let reply;
  try {
    reply = await fetch("/v1/lookup", {
      method: "POST",
      headers: {"Content-Type": "text/plain; charset=utf-8", "Accept": "application/json"},
      body: text,
    });
  } catch (error) {
    message.textContent = "无法连接服务器";
    return;
  }
  const data = await reply.json();
  if (!reply.ok) {
    message.textContent = "查询失败：" + data.error;
    return;
  }
  body.replaceChildren();
  for (const result of data) {
    const row = body.insertRow();
    cell(row, result.number, false);
    if (!result.found) {
      const td = row.insertCell();
      td.colSpan = 5;
      td.className = "none";
      td.textContent = "未找到";
      continue;
    }
    cell(row, result.area_code, false);
    cell(row, result.province, false);
    cell(row, result.city, false);
    cell(row, result.card_type, false);
    cell(row, result.carrier, false);
  }
  table.hidden = false;
}

form.addEventListener("submit", (event) => {
  event.preventDefault();
  lookUp();
});

const given = new URLSearchParams(window.location.search).get("number");
if (given !== null) {
  numbers.value = given;
  lookUp();
}
</script>
</body>
</html>
)page";

}  // namespace movaro::server
